#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class Spinner;

// What a popup shows while the back end mails a receipt, step by step: a
// ring round a mail mark under the step's title and words, the person and
// the address it goes to with "Sending..." under them; then a tick or a
// cross, "Delivered ✓" or "Failed", and the button that closes it.
class EmailSendingPanel : public QWidget
{
    Q_OBJECT
public:
    enum class State { Sending, Sent, Failed };
    struct Colors
    {
        QColor title;   // the title while sending
        QColor working; // the ring and the mail mark
        QColor status;  // "Sending..." in the box
        QColor success, error;
    };
    EmailSendingPanel(const QString &member, const QString &address, const Colors &colors, QWidget *parent = nullptr);

    // The next step while sending: its title and its words.
    void showStep(const QString &title, const QString &message);
    // The outcome: "Done!" or "Failed" over `message`; an address given
    // (non-empty) takes the box's place of the one shown.
    void showOutcome(bool sent, const QString &message, const QString &address = {});

    State state() const { return m_state; }
    QString title() const;
    QString message() const;
    QString statusLine() const;
    QString address() const;
    QPushButton *button() const { return m_button; }
    QPushButton *closeMark() const { return m_close; }
    bool drawn() const { return m_drawn; }

signals:
    // The close mark or the button (not while sending).
    void closeRequested();
    // Its first paint: the opening step has been on the screen (emitted
    // from inside the paint: connect queued).
    void firstDrawn();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFigure();
    State m_state = State::Sending;
    bool m_drawn = false;
    Colors m_colors;
    QPushButton *m_close = nullptr;
    QStackedWidget *m_figure = nullptr;
    Spinner *m_ring = nullptr;
    QLabel *m_outcomeMark = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_member = nullptr;
    QLabel *m_address = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_button = nullptr;
};
