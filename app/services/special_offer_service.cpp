#include "special_offer_service.h"

#include "core/json_read.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

QString trimmedText(const QJsonObject &o, const char *key)
{
    return JsonRead::textForm(o.value(QLatin1String(key))).value_or(QString()).trimmed();
}

std::optional<QString> optionalText(const QJsonObject &o, const char *key)
{
    const QString t = trimmedText(o, key);
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

} // namespace

std::optional<QByteArray> SpecialOffer::decodeImage(const QJsonValue &value)
{
    QString text = JsonRead::textForm(value).value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0)
        text = text.mid(comma + 1);
    const QByteArray latin = text.toLatin1();
    // Whole four-character groups only, so text missing its closing '=' is refused.
    if (latin.isEmpty() || latin.size() % 4 != 0)
        return std::nullopt;
    for (const QByteArray::Base64Options opts : {QByteArray::Base64Options(QByteArray::Base64Encoding), QByteArray::Base64Options(QByteArray::Base64UrlEncoding)}) {
        auto decoded = QByteArray::fromBase64Encoding(latin, opts | QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && !decoded.decoded.isEmpty())
            return decoded.decoded;
    }
    return std::nullopt;
}

std::optional<QString> SpecialOffer::displayDate(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?(Z|[+-]\d{2}:?\d{2})?)?$)"));
    const auto m = pattern.match(text->trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    if (!m.captured(4).isEmpty()) {
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!time.isValid())
            return std::nullopt;
        const QString zone = m.captured(7);
        if (!zone.isEmpty()) {
            int offsetSeconds = 0;
            if (zone != QLatin1String("Z")) {
                QString digits = zone.mid(1);
                digits.remove(QLatin1Char(':'));
                offsetSeconds = (digits.left(2).toInt() * 3600 + digits.mid(2, 2).toInt() * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
            }
            // A zoned time shows the calendar date in UTC.
            date = QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds).toUTC().date();
        }
    }
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd MMM yyyy"));
}

SpecialOffer SpecialOffer::fromJson(const QJsonObject &o)
{
    SpecialOffer s;
    s.title = trimmedText(o, "title");
    s.description = trimmedText(o, "description");
    s.discountText = trimmedText(o, "discount_text");
    s.offerCode = trimmedText(o, "offer_code");
    s.image = decodeImage(o.value(QLatin1String("offer_image")));
    s.validFrom = optionalText(o, "valid_from");
    s.validUntil = optionalText(o, "valid_until");
    return s;
}

QString SpecialOffer::validityLabel() const
{
    if (const auto until = displayDate(validUntil))
        return QStringLiteral("Valid till ") + *until;
    if (const auto from = displayDate(validFrom))
        return QStringLiteral("Valid from ") + *from;
    return {};
}

const Call<QList<SpecialOffer>> &SpecialOfferService::offersCall()
{
    static const Call<QList<SpecialOffer>> call{
        CallShape::post(QString::fromLatin1(kPath), kTimeLimitMs, CallShape::Body::Json),
        [](const QJsonObject &answer, QString *) -> std::optional<QList<SpecialOffer>> {
            QList<SpecialOffer> offers;
            for (const QJsonValue &item : answer.value(QStringLiteral("offers")).toArray())
                if (item.isObject())
                    offers.append(SpecialOffer::fromJson(item.toObject()));
            return offers;
        }};
    return call;
}

FailureTexts SpecialOfferService::texts()
{
    FailureTexts t;
    t.timeout = QStringLiteral("The request timed out. Please check your connection.");
    t.networkPrefix.clear();
    t.statusFormat = QStringLiteral("Server error (%1). Please try again.");
    t.rateLimited = QStringLiteral("Too many requests. Please try again in a minute.");
    t.rateLimitedFromAnswer = false;
    t.messageKeys = {QStringLiteral("error")};
    t.refusedFallback = QStringLiteral("Failed to load offers");
    t.notAnObject = QStringLiteral("Unexpected server response");
    return t;
}

QCoro::Task<SpecialOfferResult> SpecialOfferService::fetchOffers()
{
    SpecialOfferResult out;
    // Named first: g++ 12 destroys temporaries of a co_await expression twice.
    const Call<QList<SpecialOffer>> &call = offersCall();
    const CallInput input;
    const FailureTexts words = texts();
    CallReply<QList<SpecialOffer>> reply = co_await Calls::perform(call, input, words);
    using O = SpecialOfferResult::Outcome;
    if (reply.value) {
        out.outcome = O::Success;
        out.offers = std::move(*reply.value);
        co_return out;
    }
    if (reply.failure.kind == Failure::Kind::SessionLost) {
        out.outcome = O::Auth; // the callers decide what it means
        co_return out;
    }
    out.outcome = reply.failure.kind == Failure::Kind::Timeout ? O::Timeout : O::Failure;
    out.message = reply.failure.message;
    co_return out;
}
