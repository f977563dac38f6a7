#pragma once
#include <QWidget>

// Stands for a screen that is not in this build yet: it shows the screen's
// title (its name when it has none) and lets the user go back.
class PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &screenName, const QString &title = {}, QWidget *parent = nullptr);
    QString screenName() const { return m_name; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_name;
    class QPushButton *m_back = nullptr;
};
