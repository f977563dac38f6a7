#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

// A state line over a list: loading, a failure with Retry, or nothing.
class AttendanceState : public QWidget
{
    Q_OBJECT
public:
    explicit AttendanceState(QWidget *parent = nullptr);
    void loading(const QString &text = QStringLiteral("Loading..."));
    void failed(const QString &text);
    void clear();
    QString text() const;
    QPushButton *retryButton() const { return m_retry; }

signals:
    void retryRequested();

private:
    QLabel *m_label = nullptr;
    QPushButton *m_retry = nullptr;
};
