#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class GuestEntryForm;
class QPushButton;
class QStackedWidget;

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

private:
    QString m_userEmail;
    CallRunner m_calls;
    GuestEntryForm *m_form = nullptr;
    QStackedWidget *m_stack = nullptr;
    QPushButton *m_submit = nullptr;
    bool m_preparing = false;
};
