#pragma once
#include "support_desks.h"
#include "ui/call_runner.h"
#include "ui/records/record_hub.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;
class RecordFormView;
class SheetShade;
class UnansweredSend;

// The support centre of every business kind: three cards (deleted data, a
// new ticket, the ticket list) in the kind's hub shell. "Create New Ticket"
// raises the ticket panel over the page's foot (85% of its height): the
// choice of issue, then the form with its type, description and one
// attachment (a picture or a PDF).
class CustomerSupportScreen : public RecordHubScreen
{
    Q_OBJECT
public:
    enum class Step { Closed, Options, Form };

    // With the argument `overTickets` true (opened from the ticket list) the
    // bar has a back arrow before its menu button.
    explicit CustomerSupportScreen(const ScreenContext &context, QWidget *parent = nullptr);
    static inline const QString kOverTickets = QStringLiteral("overTickets");

    const Support::Desk &desk() const { return m_desk; }
    Step step() const { return m_step; }
    RecordFormView *form() const { return m_form; }
    QWidget *ticketPanel() const { return m_panel; }
    // Where the panel stands once it has risen.
    QRect panelPlace() const;
    QPushButton *submitButton() const { return m_submit; }

    void open(const RecordHubCard &card) override;
    // The panel at the choice of issue; the form keeps what was typed.
    void openTicketPanel();
    void chooseOther();
    void backToOptions();
    void closeTicketPanel();
    QCoro::Task<> submit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showStep(Step step);
    void placePanel();
    void raisePanel();
    void setSubmitting(bool submitting);

    const Support::Desk &m_desk;
    CallRunner m_calls;
    Step m_step = Step::Closed;
    bool m_sending = false;
    QWidget *m_panel = nullptr;
    SheetShade *m_shade = nullptr;
    QPointer<QVariantAnimation> m_slide;
    qreal m_rise = 1; // 0 below the page, 1 in place
    QStackedWidget *m_steps = nullptr;
    QLabel *m_panelTitle = nullptr;
    QToolButton *m_back = nullptr;
    RecordFormView *m_form = nullptr;
    QPushButton *m_submit = nullptr;
    UnansweredSend *m_unanswered = nullptr;
};
