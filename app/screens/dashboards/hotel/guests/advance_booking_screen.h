#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class FormField;
class FormGrid;
class QLabel;
class QPushButton;
class UnansweredSend;

// "Advance Booking": a customer's booking for a later day with its advance;
// the form stays open for the next one. Sending waits for a connection and
// follows it as it comes and goes.
class AdvanceBookingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AdvanceBookingScreen(QWidget *parent = nullptr);

    // The form's fields by key (over its three cards).
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    FormField *field(const QString &key) const;
    QPushButton *submitButton() const { return m_submit; }
    bool isOnline() const { return m_online; }
    // The first rule the form breaks; none when it may go.
    std::optional<QString> validate() const;
    QCoro::Task<> submitBooking();
    void resetForm();

private:
    void setOnline(bool online);
    void updateSubmit();
    CallRunner m_calls;
    QList<FormGrid *> m_grids;
    QLabel *m_offline = nullptr;
    QPushButton *m_submit = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    bool m_online = true;
};
