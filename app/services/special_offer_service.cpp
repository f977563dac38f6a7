/*
 * Fetches the account's special offers and turns the answer into values ready to show. A fetch
 * passes the shared call description and its failure texts to the network layer, whose reader
 * builds an offer from each object in the answer; the reply is then sorted into success, lost
 * sign-in, timeout or other failure. Dates stay as raw text in the offer and are parsed only when
 * its validity label is asked for, while images are decoded at once. Unusable dates or images cost
 * only themselves, not the offer.
 */
#include "special_offer_service.h"

#include "core/json_read.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QTimeZone>

namespace {

QString trimmedText(const QJsonObject &o, const char *key)
{
    return JsonRead::textForm(o.value(QLatin1String(key))).value_or(QString()).trimmed();
}

// Blank text counts as absent, so an offer with "valid_until": " " has no end date at all.
std::optional<QString> optionalText(const QJsonObject &o, const char *key)
{
    const QString t = trimmedText(o, key);
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Reads `count` digits at `at` and moves past them. (Read by hand: a pattern
// here was the only one the way to the dashboard compiled, and it alone
// brought the expression engine's code in.)
std::optional<int> digitsAt(QStringView text, qsizetype &at, int count)
{
    // Checked before any character is read, so the loop stays inside the text. On failure the
    // position is left where it was.
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        // Plain ASCII digits only; QChar's own digit test would also let through digits of other
        // scripts, for which the subtraction below gives nonsense.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    at += count;
    return value;
}

// Moves on only when the character matches, so callers can try alternatives in turn or ignore the
// result for an optional one.
bool skip(QStringView text, qsizetype &at, char16_t c)
{
    if (at >= text.size() || text[at] != QChar(c))
        return false;
    ++at;
    return true;
}

} // namespace

std::optional<QByteArray> SpecialOffer::decodeImage(const QJsonValue &value)
{
    QString text = JsonRead::textForm(value).value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Drops a prefix such as "data:image/png;base64,". A comma belongs to neither Base64 alphabet,
    // so bare Base64 is not cut here.
    if (const qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0)
        text = text.mid(comma + 1);
    const QByteArray latin = text.toLatin1();
    // Whole four-character groups only, so text missing its closing '=' is refused.
    if (latin.isEmpty() || latin.size() % 4 != 0)
        return std::nullopt;
    // The alphabets differ only in two characters: "+/8=" is standard, "-_8=" the URL-safe form of
    // the same two bytes. Decoding aborts on a foreign character, so the wrong alphabet fails
    // instead of giving damaged bytes, and text mixing both is refused.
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
    // yyyy-mm-dd, then optionally "T" or " ", hh:mm, :ss with a fraction, and a zone (Z, +hh:mm, +hhmm).
    const QString trimmed = text->trimmed();
    const QStringView s(trimmed);
    qsizetype at = 0;
    // Each part is read only if the one before it succeeded, so a day that was read proves year
    // and month are set too, and both can be dereferenced below. The same chain serves hour and
    // minute.
    const auto year = digitsAt(s, at, 4);
    const auto month = year && skip(s, at, u'-') ? digitsAt(s, at, 2) : std::nullopt;
    const auto day = month && skip(s, at, u'-') ? digitsAt(s, at, 2) : std::nullopt;
    if (!day)
        return std::nullopt;
    QDate date(*year, *month, *day);
    // The digits may still name no real day: 2025-02-30 ends here.
    if (!date.isValid())
        return std::nullopt;
    if (at < s.size()) {
        if (!skip(s, at, u'T') && !skip(s, at, u' '))
            return std::nullopt;
        const auto hour = digitsAt(s, at, 2);
        const auto minute = hour && skip(s, at, u':') ? digitsAt(s, at, 2) : std::nullopt;
        if (!minute)
            return std::nullopt;
        // Seconds may be left out and then count as zero, but a colon after the minutes demands
        // them: "10:15:" empties this value and is refused below.
        std::optional<int> second = 0;
        if (skip(s, at, u':')) {
            second = digitsAt(s, at, 2);
            if (second && skip(s, at, u'.')) {
                const qsizetype fraction = at;
                // The fraction's digits are passed over without being kept, since they cannot
                // change the date; at least one must follow the point.
                while (at < s.size() && s[at] >= u'0' && s[at] <= u'9')
                    ++at;
                if (at == fraction)
                    return std::nullopt;
            }
        }
        if (!second)
            return std::nullopt;
        const QTime time(*hour, *minute, *second);
        if (!time.isValid())
            return std::nullopt;
        // Stays empty when the text names no zone; the date is then shown as written, without
        // conversion.
        std::optional<int> offsetSeconds;
        if (skip(s, at, u'Z')) {
            offsetSeconds = 0;
        } else if (at < s.size() && (s[at] == u'+' || s[at] == u'-')) {
            const int sign = s[at++] == u'-' ? -1 : 1;
            const auto hours = digitsAt(s, at, 2);
            // The result is ignored on purpose: the colon is optional, so "+05:30" and "+0530"
            // read alike.
            skip(s, at, u':');
            const auto minutes = hours ? digitsAt(s, at, 2) : std::nullopt;
            if (!minutes)
                return std::nullopt;
            // "-05:00" gives -18000, so 2025-03-31T22:00-05:00 is 03:00 UTC on the next day and
            // shows as "01 Apr 2025".
            offsetSeconds = sign * (*hours * 3600 + *minutes * 60);
        }
        // Anything left over refuses the whole text, so a date is not shown from a half-understood
        // value.
        if (at != s.size())
            return std::nullopt;
        // A zoned time shows the calendar date in UTC.
        if (offsetSeconds)
            date = QDateTime(date, time, Qt::OffsetFromUTC, *offsetSeconds).toUTC().date();
    }
    // The fixed English locale keeps month names the same whatever the system's language.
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
    // An end date that is present but unreadable is treated like a missing one, and the label
    // falls back to the start date.
    if (const auto until = displayDate(validUntil))
        return QStringLiteral("Valid till ") + *until;
    if (const auto from = displayDate(validFrom))
        return QStringLiteral("Valid from ") + *from;
    return {};
}

const Call<QList<SpecialOffer>> &SpecialOfferService::offersCall()
{
    // Built once, on first use, and kept for the life of the program, so the reference stays valid
    // while a fetch is suspended.
    static const Call<QList<SpecialOffer>> call{
        CallShape::post(QString::fromLatin1(kPath), kTimeLimitMs, CallShape::Body::Json),
        [](const QJsonObject &answer, QString *) -> std::optional<QList<SpecialOffer>> {
            // A missing "offers", or one that is no array, reads as an empty list; this reader
            // itself refuses no answer.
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
    // Leaves with neither offers nor a message, so callers must test for this outcome rather than
    // show the text.
    if (reply.failure.kind == Failure::Kind::SessionLost) {
        out.outcome = O::Auth; // the callers decide what it means
        co_return out;
    }
    out.outcome = reply.failure.kind == Failure::Kind::Timeout ? O::Timeout : O::Failure;
    out.message = reply.failure.message;
    co_return out;
}
