#pragma once
#include "backend.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The stand-in back end running in the test's own event loop on a free port,
// with a known captcha answer and the test's clock.
struct StandIn
{
    static constexpr const char *captchaAnswer = "ABC234";
    static constexpr const char *password = "Correct horse 9!";
    // Mail and uploads of this run only: a shared folder grew across runs
    // and let parallel runs read each other's mail.
    std::unique_ptr<QTemporaryDir> files;
    std::unique_ptr<tessa::backend::Backend> backend;

    // `adjust` changes the settings before it starts (routes of a test's own).
    explicit StandIn(const std::function<void(tessa::backend::BackendConfig &)> &adjust = {});
    ~StandIn();
    // An active account of the given business kind; gives its id.
    qint64 addAccount(const QString &email, const QString &category, const QString &status = QStringLiteral("active"));
    // Signs in through the client's own calls (captcha, login) and stores the
    // session as the login screen does. Gives false when the login failed.
    bool signIn(const QString &email);
};
