/*
 * Runs a back end inside the test process and gives tests accounts on it and a session on the
 * client side. The constructor fills in the settings and starts it, addAccount() writes to it
 * directly, and signIn() takes the client's own route through ApiService. The two meet in the
 * shared password and captcha answer, so signIn() suits accounts made by addAccount().
 */
#include "standin.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "scratch_folder.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "test_env.h"

StandIn::StandIn(const std::function<void(tessa::backend::BackendConfig &)> &adjust)
    : files(newScratchFolder())
{
    tessa::backend::BackendConfig config;
    config.port = 0;
    config.databasePath = QStringLiteral(":memory:");
    config.testCaptchaAnswer = QString::fromLatin1(captchaAnswer);
    config.fastPasswordHashing = true;
    config.nowMs = [] { return Clock::nowMs(); };
    config.print = [](const QString &) {};
    config.outboxDir = files->filePath(QStringLiteral("outbox"));
    config.uploadsDir = files->filePath(QStringLiteral("uploads"));
    // Called after the defaults are set, so it can override them, and before the back end is built
    // from them.
    if (adjust)
        adjust(config);
    backend = std::make_unique<tessa::backend::Backend>(config);
    QString error;
    if (!backend->start(&error))
        qFatal("stand-in back end did not start: %s", qPrintable(error));
}

// The members go in reverse order afterwards: the back end first, then the folder that holds its
// outbox and uploads.
StandIn::~StandIn()
{
    // Requests still on their way here end with the back end.
    if (backend)
        TestTime::abortRequests(backend->baseUrl());
}

qint64 StandIn::addAccount(const QString &email, const QString &category, const QString &status)
{
    tessa::backend::NewAccount account;
    account.email = email;
    account.password = QString::fromLatin1(password);
    account.category = category;
    account.name = QStringLiteral("Demo Owner");
    account.status = status;
    account.companyName = QStringLiteral("Demo ") + category;
    account.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    // A refused account gives 0, which callers receive as the id, and no consent is recorded for
    // it.
    const qint64 id = backend->createAccount(account).value_or(0);
    // An account in use has answered the consent dialog (a new one is asked: the consent tests make their own).
    if (id > 0)
        backend->records().insert(id, tessa::backend::RecordKinds::consent, {{"given", true}, {"terms", true}, {"privacy", true}});
    return id;
}

bool StandIn::signIn(const QString &email)
{
    ApiService api;
    const auto captcha = await(api.fetchCaptcha());
    if (!captcha)
        return false;
    const auto answer = await(api.login(email, QString::fromLatin1(password), true, QString::fromLatin1(captchaAnswer),
                                        JsonRead::textForm(captcha->value(QStringLiteral("captchaId"))).value_or(QString())));
    if (!answer || !answer->success || !answer->user || !answer->token)
        return false;
    await(AuthService::saveUser(*answer->user));
    // An answer that names no lifetime is stored with 2592000 seconds: 30 days of 86400.
    await(AuthService::saveToken(*answer->token, answer->expiresIn.value_or(2592000)));
    return true;
}
