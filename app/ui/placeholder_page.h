#pragma once
#include <QWidget>

// Stands for a screen that is not in this build yet: it names the screen and
// lets the user go back.
class PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &screenName, QWidget *parent = nullptr);
    QString screenName() const { return m_name; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_name;
    class QPushButton *m_back = nullptr;
};
