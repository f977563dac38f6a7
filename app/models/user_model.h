#pragma once
#include "core/result.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The signed-in user, as the login answer gives it and the session keeps it.
struct User
{
    qint64 id = 0;
    QString email;
    QString category; // business kind; compare lower-cased
    std::optional<QString> name;

    static Result<User> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const User &) const = default;
};

// The account and business record of /institute/get_user_data1.
struct UserData
{
    std::optional<qint64> id;
    QString name;
    QString email;
    QString companyName = QStringLiteral("EDUCATIONAL INSTITUTE");
    QString companyImagePath;
    QString phoneNumber;
    qint64 selectedTemplate = 1;
    QString status;
    QString address;
    QString pincode;
    QString gstNumber;
    QString appUpdate;
    QString newUpdate;
    QString canViewProfitloss;
    QString canViewExpense;
    QString canViewSales;
    // Only whether a page-security password is set: the password itself is
    // checked by the back end and never kept here.
    bool hasSecurityPassword = false;

    static Result<UserData> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool isBlocked() const;
    bool announcesUpdate() const;
    QString updateText() const;
    bool operator==(const UserData &) const = default;
};

// The decoded answer of the login call; never stored.
struct LoginResponse
{
    bool success = false;
    QString message;
    std::optional<User> user;
    std::optional<bool> locked;
    std::optional<bool> inactive;
    std::optional<qint64> attempts;
    std::optional<qint64> remainingAttempts;
    std::optional<QString> token;
    std::optional<qint64> expiresIn;

    static Result<LoginResponse> fromJson(const QJsonObject &json);
};

// Whether a `security_password` value means a password is set.
bool securityPasswordIsSet(const QJsonValue &value);
