#pragma once
#include <QString>

class QWidget;

// The account screens, built by one function each, so the screens that lead
// to one another need not know each other's classes.
namespace AccountScreens {
QWidget *createLoginScreen();
QWidget *createRegisterPage();
QWidget *createRegisterIncompleteScreen(const QString &email);
QWidget *createForgotPasswordPage();
QWidget *createBlockedScreen(const QString &name, const QString &email);
} // namespace AccountScreens
