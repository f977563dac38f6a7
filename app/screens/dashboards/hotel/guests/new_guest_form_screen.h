#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class ButtonRing;
class GuestEntryForm;
class QPushButton;
class QStackedWidget;
class UnansweredSend;

// "Add Guest Register": checks a guest into one to five of the rooms the
// back end reports as available, with members and identity documents.
// Closes after a successful check-in.
class NewGuestFormScreen : public QWidget
{
    Q_OBJECT
public:
    explicit NewGuestFormScreen(QString userEmail, QWidget *parent = nullptr);
    GuestEntryForm *form() const { return m_form; }
    bool isLoadingRooms() const;

    QCoro::Task<> loadAvailableRooms();
    QCoro::Task<> submitCustomerForm();
    void resetForm();
    // A check-in on its way: a ring at the bar's right and in the submit button.
    bool isSubmitting() const { return m_submitting; }

private:
    void setSubmitting(bool submitting);

    QString m_userEmail;
    CallRunner m_calls;
    GuestEntryForm *m_form = nullptr;
    QStackedWidget *m_stack = nullptr;
    QPushButton *m_submit = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    ButtonRing *m_submitRing = nullptr;
    QWidget *m_barRing = nullptr;
    bool m_submitting = false;
};
