#include "user_model.h"

#include "core/json_read.h"

using namespace JsonRead;

Result<User> User::fromJson(const QJsonObject &json)
{
    const QJsonValue idValue = json.value(QStringLiteral("id"));
    const auto id = numberOrDigits(idValue);
    if (!id)
        return Result<User>::failure(QStringLiteral("the user id is missing or not a number"));
    User u;
    u.id = *id;
    u.email = text(json, QStringLiteral("email"));
    u.category = text(json, QStringLiteral("category"));
    u.name = textForm(json.value(QStringLiteral("name")));
    return u;
}

QJsonObject User::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("category"), category},
                       {QStringLiteral("name"), name ? QJsonValue(*name) : QJsonValue(QJsonValue::Null)}};
}

bool securityPasswordIsSet(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    return value.isString() && !value.toString().isEmpty();
}

namespace {
// An optional whole number: missing or null is fine, any other type is not.
bool readWhole(const QJsonObject &json, const QString &key, std::optional<qint64> &out, QString &error)
{
    const QJsonValue v = json.value(key);
    if (isMissing(v))
        return true;
    out = wholeNumber(v);
    if (!out)
        error = QStringLiteral("'%1' is not a whole number").arg(key);
    return out.has_value();
}

bool readBool(const QJsonObject &json, const QString &key, std::optional<bool> &out, QString &error)
{
    const QJsonValue v = json.value(key);
    if (isMissing(v))
        return true;
    if (!v.isBool()) {
        error = QStringLiteral("'%1' is not a boolean").arg(key);
        return false;
    }
    out = v.toBool();
    return true;
}
} // namespace

Result<UserData> UserData::fromJson(const QJsonObject &json)
{
    UserData d;
    QString error;
    std::optional<qint64> tmpl;
    if (!readWhole(json, QStringLiteral("id"), d.id, error) || !readWhole(json, QStringLiteral("selected_template"), tmpl, error))
        return Result<UserData>::failure(error);
    d.selectedTemplate = tmpl.value_or(1);
    d.name = text(json, QStringLiteral("name"));
    d.email = text(json, QStringLiteral("email"));
    d.companyName = text(json, QStringLiteral("company_name"), QStringLiteral("EDUCATIONAL INSTITUTE"));
    d.companyImagePath = text(json, QStringLiteral("company_image_path"));
    d.phoneNumber = text(json, QStringLiteral("phone_number"));
    d.status = text(json, QStringLiteral("status"));
    d.address = text(json, QStringLiteral("address"));
    d.pincode = text(json, QStringLiteral("pincode"));
    d.gstNumber = text(json, QStringLiteral("gst_number"));
    d.appUpdate = text(json, QStringLiteral("app_update"));
    d.newUpdate = text(json, QStringLiteral("new_update"));
    d.canViewProfitloss = text(json, QStringLiteral("can_view_profitloss"));
    d.canViewExpense = text(json, QStringLiteral("can_view_expense"));
    d.canViewSales = text(json, QStringLiteral("can_view_sales"));
    d.hasSecurityPassword = securityPasswordIsSet(json.value(QStringLiteral("security_password")));
    return d;
}

QJsonObject UserData::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("name"), name},
        {QStringLiteral("email"), email},
        {QStringLiteral("company_name"), companyName},
        {QStringLiteral("company_image_path"), companyImagePath},
        {QStringLiteral("phone_number"), phoneNumber},
        {QStringLiteral("selected_template"), selectedTemplate},
        {QStringLiteral("status"), status},
        {QStringLiteral("address"), address},
        {QStringLiteral("pincode"), pincode},
        {QStringLiteral("gst_number"), gstNumber},
        {QStringLiteral("app_update"), appUpdate},
        {QStringLiteral("new_update"), newUpdate},
        {QStringLiteral("can_view_profitloss"), canViewProfitloss},
        {QStringLiteral("can_view_expense"), canViewExpense},
        {QStringLiteral("can_view_sales"), canViewSales},
        {QStringLiteral("security_password"), hasSecurityPassword},
    };
}

bool UserData::isBlocked() const { return status.trimmed().toLower() == QLatin1String("blocked"); }

bool UserData::announcesUpdate() const
{
    const QString v = appUpdate.toLower();
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes");
}

QString UserData::updateText() const
{
    return newUpdate.isEmpty() ? QStringLiteral("A new version of the app is available.") : newUpdate;
}

Result<LoginResponse> LoginResponse::fromJson(const QJsonObject &json)
{
    LoginResponse r;
    QString error;
    r.success = isTrue(json.value(QStringLiteral("success")));
    r.message = text(json, QStringLiteral("message"));

    const QJsonValue userValue = json.value(QStringLiteral("user"));
    if (!isMissing(userValue)) {
        if (!userValue.isObject())
            return Result<LoginResponse>::failure(QStringLiteral("'user' is not an object"));
        auto user = User::fromJson(userValue.toObject());
        if (!user)
            return Result<LoginResponse>::failure(user.error());
        r.user = user.value();
    }
    QJsonValue remaining = json.value(QStringLiteral("remainingAttempts"));
    const QString remainingKey = isMissing(remaining) ? QStringLiteral("remaining_attempts") : QStringLiteral("remainingAttempts");
    if (!readBool(json, QStringLiteral("locked"), r.locked, error)
        || !readBool(json, QStringLiteral("inactive"), r.inactive, error)
        || !readWhole(json, QStringLiteral("attempts"), r.attempts, error)
        || !readWhole(json, remainingKey, r.remainingAttempts, error)
        || !readWhole(json, QStringLiteral("expiresIn"), r.expiresIn, error))
        return Result<LoginResponse>::failure(error);

    const QJsonValue token = json.value(QStringLiteral("token"));
    if (!isMissing(token)) {
        if (!token.isString())
            return Result<LoginResponse>::failure(QStringLiteral("'token' is not a text"));
        r.token = token.toString();
    }
    // Flags the screen reads from the raw answer; they must still be booleans.
    for (const char *flag : {"emailNotFound", "captchaFailed", "ageRequired", "rateLimited"}) {
        std::optional<bool> ignored;
        if (!readBool(json, QString::fromLatin1(flag), ignored, error))
            return Result<LoginResponse>::failure(error);
    }
    return r;
}
