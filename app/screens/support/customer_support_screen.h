#pragma once
#include "support_desks.h"
#include "ui/call_runner.h"
#include "ui/records/record_hub.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class RecordFormView;

// The support centre of every business kind: three cards (deleted data, a
// new ticket, the ticket list) in the kind's hub shell. "Create New Ticket"
// shows the ticket panel in the cards' place: the choice of issue, then the
// form with its type, description and one attachment (a picture or a PDF).
class CustomerSupportScreen : public RecordHubScreen
{
    Q_OBJECT
public:
    enum class Step { Closed, Options, Form };

    explicit CustomerSupportScreen(const ScreenContext &context, QWidget *parent = nullptr);

    const Support::Desk &desk() const { return m_desk; }
    Step step() const { return m_step; }
    RecordFormView *form() const { return m_form; }
    QPushButton *submitButton() const { return m_submit; }

    void open(const RecordHubCard &card) override;
    // The panel at the choice of issue; the form keeps what was typed.
    void openTicketPanel();
    void chooseOther();
    void backToOptions();
    void closeTicketPanel();
    QCoro::Task<> submit();

private:
    void showStep(Step step);
    void setSubmitting(bool submitting);

    const Support::Desk &m_desk;
    CallRunner m_calls;
    Step m_step = Step::Closed;
    bool m_sending = false;
    QWidget *m_panel = nullptr;
    QStackedWidget *m_steps = nullptr;
    QLabel *m_panelTitle = nullptr;
    QToolButton *m_back = nullptr;
    RecordFormView *m_form = nullptr;
    QPushButton *m_submit = nullptr;
};
