#pragma once
#include "prompt_overlay.h"

#include "ui/tokens.h"

#include <QColor>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class GlassSpinner;

// The terms and privacy consent a dashboard asks for before it loads. It
// cannot be dismissed: it closes with true once `submit` saved the consent,
// or with false once the user confirmed "Decline & Log out".
class ConsentDialog : public PromptOverlay
{
    Q_OBJECT
public:
    struct Colors
    {
        QColor text = Tokens::Prompts::consentText;
        QColor accent = Tokens::Prompts::teal;
        QColor danger = Tokens::Prompts::danger;
        QColor muted = Tokens::Prompts::consentMuted;
    };
    // Saves the consent: none when saved, else the message to show. Never fails.
    using SubmitAction = std::function<QCoro::Task<std::optional<QString>>()>;

    ConsentDialog(QWidget *context, const Colors &colors, SubmitAction submit);

    // Shows the dialog over `context`'s window and gives its result (false
    // also when the window goes away).
    static QCoro::Task<bool> ask(QWidget *context, Colors colors, SubmitAction submit);

    // The confirmation's texts.
    static QString declineTitle() { return QStringLiteral("Decline consent?"); }
    static QString declineText()
    {
        return QStringLiteral("We cannot provide the service without your consent. If you decline, you will be logged out.");
    }

    bool termsAccepted() const { return m_terms; }
    bool privacyAccepted() const { return m_privacy; }
    bool isSubmitting() const { return m_submitting; }
    std::optional<QString> error() const { return m_error; }

    void setTermsAccepted(bool on);
    void setPrivacyAccepted(bool on);
    // Runs "I Agree & Continue"; does nothing unless both are ticked and no save runs.
    QCoro::Task<> submit();
    // Runs "Decline": asks, and closes with false when confirmed.
    QCoro::Task<> confirmDecline();

protected:
    QRect panelGeometry(const QRect &area) const override;

private:
    struct Row
    {
        QWidget *box = nullptr;
        QCheckBox *check = nullptr;
    };
    Row makeRow(const QString &title, const QString &statement, bool ConsentDialog::*flag, const QString &page);
    void openPage(const QString &screenName);
    void refresh();
    bool allChecked() const { return m_terms && m_privacy; }

    Colors m_colors;
    SubmitAction m_submitAction;
    bool m_terms = false;
    bool m_privacy = false;
    bool m_submitting = false;
    std::optional<QString> m_error;
    Row m_termsRow;
    Row m_privacyRow;
    QLabel *m_errorLabel = nullptr;
    QPushButton *m_decline = nullptr;
    QPushButton *m_agree = nullptr;
    GlassSpinner *m_spinner = nullptr;
    QPointer<QWidget> m_basePage; // the page the dialog was opened over
};
