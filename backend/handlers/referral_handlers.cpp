// Referring a business: the pre-check, the referral itself, the invitation
// mail and the referrer's history. The referrer is always the signed-in
// account; identity fields the client sends must name that account.

#include "handlers/services.h"
#include "http/router.h"
#include "mail/outbox.h"
#include "store/account_store.h"
#include "store/referral_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace tessa::backend {

namespace {

QString referralParam(const ApiRequest &request, const char *name)
{
    return request.param(QString::fromLatin1(name)).value_or(QString()).trimmed();
}

// One "@", something on both sides, a dot inside the domain, no blanks.
bool wellFormedEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return email.size() <= 254 && pattern.match(email).hasMatch();
}

QString phoneDigits(const QString &phone)
{
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

// The client may name the referrer; when it does, it must be the caller.
std::optional<Reply> foreignReferrer(const ApiRequest &request, const Account &caller)
{
    const QString id = referralParam(request, "referrer_id");
    if (!id.isEmpty() && id != QString::number(caller.id))
        return Reply::failure(403, QStringLiteral("Access denied"));
    const QString email = referralParam(request, "referrer_email");
    if (!email.isEmpty() && email.compare(caller.email, Qt::CaseInsensitive) != 0)
        return Reply::failure(403, QStringLiteral("Access denied"));
    return std::nullopt;
}

bool isSelf(const Account &caller, const QString &email, const QString &phone)
{
    if (!email.isEmpty() && email.compare(caller.email, Qt::CaseInsensitive) == 0)
        return true;
    const QString digits = phoneDigits(phone);
    return !digits.isEmpty() && digits == phoneDigits(caller.phoneNumber);
}

// Referred before by anyone, or already a customer.
bool alreadyKnown(Services &s, const QString &email, const QString &phone)
{
    if (s.referrals.businessReferralExists(email, phone))
        return true;
    return !email.isEmpty() && s.accounts.byEmail(email).has_value();
}

// No line breaks or control characters from a caller reach a mail.
QString plain(const QString &value)
{
    QString out;
    for (const QChar c : value)
        out.append(c.isPrint() ? c : QChar(u' '));
    return out.simplified().left(120);
}

QString referralIsoUtc(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate);
}

Reply checkExists(Services &s, const ApiRequest &request, const Account &caller)
{
    if (auto refused = foreignReferrer(request, caller))
        return *refused;
    const QString email = referralParam(request, "email");
    const QString phone = referralParam(request, "phone");
    const bool self = isSelf(caller, email, phone);
    const bool exists = !self && alreadyKnown(s, email, phone);
    return Reply::json({{"success", true}, {"self_referral", self}, {"exists", exists}});
}

Reply submit(Services &s, const ApiRequest &request, const Account &caller)
{
    if (auto refused = foreignReferrer(request, caller))
        return *refused;
    const QString name = referralParam(request, "referee_name");
    const QString phone = referralParam(request, "referee_phone");
    const QString email = referralParam(request, "referee_email");
    if (name.size() < 2 || name.size() > 120)
        return Reply::failure(400, QStringLiteral("Please enter the person's name"));
    if (phone.size() < 10 || phone.size() > 20 || phoneDigits(phone).size() < 10)
        return Reply::failure(400, QStringLiteral("Please enter a valid phone number"));
    if (!wellFormedEmail(email))
        return Reply::failure(400, QStringLiteral("Please enter a valid email address"));
    if (isSelf(caller, email, phone))
        return Reply::failure(400, QStringLiteral("You cannot refer yourself!"));
    if (alreadyKnown(s, email, phone))
        return Reply::failure(409, QStringLiteral("Referral already exists"));
    const std::optional<qint64> id = s.referrals.addBusinessReferral(caller.id, name, email, phone);
    if (!id)
        return Reply::failure(500, QStringLiteral("Failed to submit referral"));
    return Reply::json({{"success", true}, {"referral_id", *id}});
}

// Mails only a referral the caller recorded, once, with the names on record:
// the stand-in is no open relay for whatever a client sends.
Reply sendEmail(Services &s, const ApiRequest &request, const Account &caller)
{
    if (auto refused = foreignReferrer(request, caller))
        return *refused;
    const QString email = referralParam(request, "referee_email");
    const std::optional<BusinessReferral> referral = s.referrals.businessReferralOf(caller.id, email);
    if (!referral)
        return Reply::failure(404, QStringLiteral("Referral not found"));
    if (referral->emailedAtMs)
        return Reply::failure(409, QStringLiteral("The invitation was sent already"));
    const QString referrer = plain(caller.name.isEmpty() ? caller.email : caller.name);
    const QString body = QStringLiteral(
                             "Hello %1,\n\n%2 thinks Tessarivolund could help your business and invited you to "
                             "try it.\n\nTessarivolund keeps members, fees, bills and reports of gyms, hotels, "
                             "institutes and libraries in one place.\n\nRegards,\nThe Tessarivolund team\n")
                             .arg(plain(referral->refereeName), referrer);
    QString error;
    if (!s.outbox.send(referral->refereeEmail, QStringLiteral("%1 invited you to Tessarivolund").arg(referrer), body,
                       &error))
        return Reply::failure(500, QStringLiteral("Failed to send the invitation"));
    s.referrals.markEmailed(referral->id);
    return Reply::json({{"success", true}});
}

Reply history(Services &s, const Account &caller)
{
    QJsonArray items;
    for (const BusinessReferral &r : s.referrals.businessReferralsOf(caller.id)) {
        items.append(QJsonObject{{"referee_name", r.refereeName},
                                 {"referee_email", r.refereeEmail},
                                 {"referee_phone", r.refereePhone},
                                 {"status", r.status},
                                 {"created_at", referralIsoUtc(r.createdAtMs)},
                                 {"onboarddate", r.onboardedAtMs ? referralIsoUtc(*r.onboardedAtMs) : QString()}});
    }
    return Reply::json({{"success", true}, {"referrals", items}});
}

}  // namespace

TESSA_ROUTES(registerReferralRoutes)(Router &router, Services &s)
{
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/check_referral_exists"),
                       [&s](const ApiRequest &r, const Account &caller) { return checkExists(s, r, caller); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/submit_referral"),
                       [&s](const ApiRequest &r, const Account &caller) { return submit(s, r, caller); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/send_referral_email"),
                       [&s](const ApiRequest &r, const Account &caller) { return sendEmail(s, r, caller); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/get_referral_history"),
                       [&s](const ApiRequest &r, const Account &caller) { return history(s, caller); });
}

}  // namespace tessa::backend
