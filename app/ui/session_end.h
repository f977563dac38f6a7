#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class Navigator;

// How a session ends on screen: whatever ends it, the login screen becomes
// the only page, so nothing of the old session stays below it.
namespace SessionEnd {
// Makes the login screen the only page of `nav`, unless it already is.
void showLoginOnly(Navigator *nav);
// Logout, then the login screen as the only page, if the calling screen is
// still shown.
QCoro::Task<> logoutAndShowLogin(QPointer<QWidget> screen);
// A lost session: the user's card cache cleared, logout, and the login
// screen as the only page of the navigator `from` lives in, saying `reason`
// (else that the session expired).
QCoro::Task<> loseSession(QPointer<QWidget> from, QString reason = {});
} // namespace SessionEnd
