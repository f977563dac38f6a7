#pragma once
#include "permissions.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

// The first page at every start: asks for the permissions the program uses,
// then sends the user to the onboarding, the dashboard of their business or
// the login screen, judging only by what is stored on this machine. It is
// the first frame, so it lives in the start library; whether the stored
// session is still valid it asks the client (ClientParts).
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);

    bool isCheckingPermissions() const { return m_checkingPermissions; }
    static QList<Permission> permissionsToRequest();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> start();
    QCoro::Task<> requestPermissions();
    QCoro::Task<> runDecision();
    bool isFirstRun();
    void go(const QString &route);
    void setCheckingPermissions(bool checking);

    bool m_started = false;
    bool m_checkingPermissions = true;
    bool m_navigated = false;
    QLabel *m_status = nullptr;
    QPushButton *m_hint = nullptr;
};
