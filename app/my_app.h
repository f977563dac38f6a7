#pragma once
#include <QPointer>
#include <QWidget>

class Navigator;

// The root view: the application frame with its page stack, the splash as
// home; it owns the one account-record holder every screen shares.
class MyApp : public QWidget
{
    Q_OBJECT
public:
    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    Navigator *navigator() const { return m_navigator; }

private:
    Navigator *m_navigator = nullptr;
};
