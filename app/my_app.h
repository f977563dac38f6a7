#pragma once
#include <QPointer>
#include <QWidget>

class Navigator;
class UserDataProvider;

// The root view: the application frame with its page stack, the splash as
// home, and the one account-record holder every screen shares.
class MyApp : public QWidget
{
    Q_OBJECT
public:
    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    Navigator *navigator() const { return m_navigator; }
    // Created the first time a screen asks; one per run.
    static UserDataProvider &userDataProvider();

private:
    Navigator *m_navigator = nullptr;
};
