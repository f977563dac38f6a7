#pragma once

#include <QObject>

// The test classes of the stand-in back end, run together by test_main.cpp.

class SignInTest : public QObject {
    Q_OBJECT
private slots:
    void captchaAnswerShape();
    void captchaAnswersAreUnambiguous();
    void captchaChecks_data();
    void captchaChecks();
    void captchaIsSingleUse();
    void captchaExpiry_data();
    void captchaExpiry();
    void captchaRateLimit();
    void loginSucceeds_data();
    void loginSucceeds();
    void loginRefusals_data();
    void loginRefusals();
    void blockedAccountSignsIn();
    void lockoutAndItsEnd();
    void failureCountResets_data();
    void failureCountResets();
    void loginRateLimit();
    void loginWithoutJsonBody();
};

class BusinessCallsTest : public QObject {
    Q_OBJECT
private slots:
    void tokenExpiryEdge_data();
    void tokenExpiryEdge();
    void guard_data();
    void guard();
    void blockedAccount_data();
    void blockedAccount();
    void userDataRecord_data();
    void userDataRecord();
    void appUpdate_data();
    void appUpdate();
    void routing_data();
    void routing();
};

class StoresTest : public QObject {
    Q_OBJECT
private slots:
    void passwordHashes();
    void emailIsUniqueWhateverItsCase();
    void recordsBelongToTheirOwner();
    void recordRestoreWindow_data();
    void recordRestoreWindow();
    void rateLimiterSlidingWindow();
    void storeSurvivesRestart();
    void demoSeedShowsPasswordOnce();
};

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnFreePortAndServes();
    void refusesBadOptions_data();
    void refusesBadOptions();
};
