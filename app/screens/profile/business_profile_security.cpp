// The editor's security-password section: the page switches with the
// password that confirms them, and the security password's proof and reset.
#include "business_profile.h"

#include "core/json_read.h"
#include "providers/user_data_provider.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/toggle_switch.h"
#include "ui/icons.h"
#include "ui/forms/page_security.h"
#include "ui/record_session.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These two words are sent as reset_method by both the verification and the reset, so they belong
// to the request format and are not display text.
const QString kUserPassword = QStringLiteral("user_password");
const QString kSecurityPassword = QStringLiteral("security_password");
const QString kSessionGone = QStringLiteral("User session expired. Please login again.");

// A sending button's label gives way to a small ring while a request of the editor runs.
ButtonRing *busyRing(QPushButton *button)
{
    auto *ring = new ButtonRing(button, 18, Qt::white, ButtonRing::Place::Alone);
    ring->setObjectName(QStringLiteral("submitRing"));
    return ring;
}

} // namespace

// In the frosted look the hover colour goes unused: the role's colours are derived from the base
// colour alone, one 15% brighter and one darker by a factor of 1.2. The button is made without a
// parent and gets one when its layout is placed in a form.
QPushButton *BusinessProfileScreen::securityButton(const QString &text, const char *name, const QColor &color,
                                                   const QColor &hover) const
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(44);
    if (m_setup.frosted) {
        Theme::setStyleRole(button, QStringLiteral("gradientFilled"));
        Theme::setRoleColors(button, color.lighter(115), {}, color.darker(120));
        return button;
    }
    Theme::setStyleRole(button, QStringLiteral("pillFilled"));
    Theme::setRoleColors(button, color, hover);
    return button;
}

QPushButton *BusinessProfileScreen::cancelButton(const char *name) const
{
    auto *button = new QPushButton(QStringLiteral("Cancel"));
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(44);
    // The frosted look's outline lets the card show through.
    Theme::setStyleRole(button, m_setup.frosted ? QStringLiteral("dangerGlassOutline") : QStringLiteral("dangerOutline"));
    return button;
}

namespace {

// A sub-form's box under the section's buttons.
QWidget *subForm(QVBoxLayout **layout, bool frosted)
{
    // The box has no parent yet, but it owns the layout handed back through the pointer, so
    // widgets added to that layout become children of the box and are deleted with it.
    auto *box = new QWidget;
    // Lets the style paint this plain widget's background, since the widget has no paint code of
    // its own.
    box->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(box, frosted ? QStringLiteral("frostedSection") : QStringLiteral("completionBox"));
    *layout = new QVBoxLayout(box);
    (*layout)->setContentsMargins(16, 16, 16, 16);
    (*layout)->setSpacing(12);
    return box;
}

} // namespace

// The key doubles as the object name of the inner line edit, so the input can be found by the same
// word. It is not always the word that is sent: both current-password fields go out as
// current_value.
TextField *BusinessProfileScreen::secretField(const char *key, const char *label)
{
    auto *field = new TextField(FormField::Kind::Password, QLatin1String(key), QString::fromUtf8(label));
    field->lineEdit()->setObjectName(QLatin1String(key));
    return field;
}

// Both sub-forms are built once and stay in the section's layout. Opening one changes only what is
// visible, so typed text and turned switches last from one opening to the next unless a cancel or
// a successful request clears them.
QWidget *BusinessProfileScreen::buildSecurity()
{
    QVBoxLayout *body = nullptr;
    QWidget *block = section(QStringLiteral("Security Password Settings"), Icons::verifiedUser, "securitySection", &body);
    auto *update = securityButton(QStringLiteral("Update Security Password"), "openResetForm", Tokens::primary,
                                  Tokens::primaryHover);
    auto *pages = securityButton(QStringLiteral("Page Security"), "openPageSecurity", Tokens::error, Tokens::errorDark);
    connect(update, &QPushButton::clicked, this, &BusinessProfileScreen::openResetForm);
    connect(pages, &QPushButton::clicked, this, &BusinessProfileScreen::openPageSecurityForm);
    body->addLayout(pair(update, pages));
    m_resetForm = buildResetForm();
    m_pagesForm = buildPageSecurityForm();
    body->addWidget(m_resetForm);
    body->addWidget(m_pagesForm);
    // An explicit hide outlasts the showing of the parent. Without it both forms would appear
    // together with the section.
    m_resetForm->hide();
    m_pagesForm->hide();
    return block;
}

QWidget *BusinessProfileScreen::buildPageSecurityForm()
{
    QVBoxLayout *v = nullptr;
    QWidget *box = subForm(&v, m_setup.frosted);
    box->setObjectName(QStringLiteral("pageSecurityForm"));
    m_pagesPassword = secretField("security_password_for_update", "Security Password");
    v->addWidget(m_pagesPassword);
    // The name given to a row becomes its switch's object name, which pageSwitch() compares with a
    // flag key. It is also the field name under which updatePageSecurity() sends that switch, so
    // the two places have to stay the same.
    const auto row = [&](const QString &label, const char *name) {
        auto *line = new QWidget(box);
        auto *h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        auto *text = new QLabel(label, line);
        Theme::setText(text, Tokens::Type::body, Tokens::Forms::ink);
        auto *toggle = new ToggleSwitch(line);
        toggle->setObjectName(QLatin1String(name));
        toggle->setAccessibleName(label);
        h->addWidget(text, 1);
        h->addWidget(toggle);
        v->addWidget(line);
        return toggle;
    };
    // Every kind's copy offers all three, its pages guarded or not.
    m_profitLoss = row(QStringLiteral("Can View Profit & Loss"), "can_view_profitloss");
    m_expense = row(QStringLiteral("Can View Expense"), "can_view_expense");
    m_sales = row(QStringLiteral("Can View Sales"), "can_view_sales");
    m_updatePages = securityButton(QStringLiteral("Update Security"), "updatePageSecurity", Tokens::success,
                                   Tokens::Records::saved);
    m_busyRings << busyRing(m_updatePages);
    // The lambda lets go of the returned task. A QCoro task starts at once and runs on without its
    // handle, so the coroutine itself has to cope with the screen being destroyed meanwhile.
    connect(m_updatePages, &QPushButton::clicked, this, [this] { updatePageSecurity(); });
    auto *cancel = cancelButton("cancelPageSecurity");
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The switches stay as they were turned; only a load gives the stored ones again.
        m_pagesForm->hide();
        m_pagesPassword->setValue(QString());
    });
    v->addLayout(pair(m_updatePages, cancel));
    return box;
}

QWidget *BusinessProfileScreen::buildResetForm()
{
    QVBoxLayout *v = nullptr;
    QWidget *box = subForm(&v, m_setup.frosted);
    box->setObjectName(QStringLiteral("resetSecurityForm"));
    m_methods = new QButtonGroup(box);
    m_useUser = new QRadioButton(QStringLiteral("Use User Password"));
    m_useUser->setObjectName(QStringLiteral("useUserPassword"));
    m_useSecurity = new QRadioButton(QStringLiteral("Use Security Password"));
    m_useSecurity->setObjectName(QStringLiteral("useSecurityPassword"));
    // A button group is exclusive by default: checking one radio unchecks the other.
    // resetMethod(), proofField() and refreshResetForm() rely on this, as they ask only
    // m_useSecurity.
    m_methods->addButton(m_useUser);
    m_methods->addButton(m_useSecurity);
    // A switch of method toggles both radios. Reacting just to the one that turns on gives one
    // refresh instead of two.
    connect(m_useUser, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            refreshResetForm();
    });
    connect(m_useSecurity, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            refreshResetForm();
    });
    v->addLayout(pair(m_useUser, m_useSecurity));
    // Each method keeps its own field: switching shows the other one as it was left.
    m_userProof = secretField("current_user_password", "Current User Password");
    m_securityProof = secretField("current_security_password", "Current Security Password");
    v->addWidget(m_userProof);
    v->addWidget(m_securityProof);
    m_verify = securityButton(QStringLiteral("Verify Password"), "verifyPassword", Tokens::primary, Tokens::primaryHover);
    m_busyRings << busyRing(m_verify);
    connect(m_verify, &QPushButton::clicked, this, [this] { verifyProof(); });
    v->addWidget(m_verify);

    // Gathers what follows a successful verification, so that refreshResetForm() can show or hide
    // it in one step. Cancel is in here too and therefore appears along with the new password.
    m_verifiedPart = new QWidget(box);
    auto *verified = new QVBoxLayout(m_verifiedPart);
    verified->setContentsMargins(0, 0, 0, 0);
    verified->setSpacing(12);
    m_newSecurity = secretField("new_security_password", "New Security Password");
    verified->addWidget(m_newSecurity);
    m_updateSecurity = securityButton(QStringLiteral("Update Security Password"), "updateSecurityPassword", Tokens::success,
                                      Tokens::Records::saved);
    m_busyRings << busyRing(m_updateSecurity);
    connect(m_updateSecurity, &QPushButton::clicked, this, [this] { resetSecurityPassword(); });
    auto *cancel = cancelButton("cancelSecurityReset");
    connect(cancel, &QPushButton::clicked, this, &BusinessProfileScreen::closeResetForm);
    verified->addLayout(pair(m_updateSecurity, cancel));
    v->addWidget(m_verifiedPart);
    // Checked last because the toggled signal runs refreshResetForm(), which uses both proof
    // fields, the verify button and m_verifiedPart. Moved above their creation, it would reach
    // pointers that are not set yet.
    m_useUser->setChecked(true);
    refreshResetForm();
    return box;
}

void BusinessProfileScreen::openPageSecurityForm()
{
    // Hidden, not closed through closeResetForm(): typed passwords and a completed verification
    // are still there when the reset form is opened again.
    m_resetForm->hide();
    m_pagesForm->show();
}

void BusinessProfileScreen::openResetForm()
{
    m_pagesForm->hide();
    m_resetForm->show();
}

// Any word other than security_password, an empty one included, selects the user password.
void BusinessProfileScreen::chooseResetMethod(const QString &method)
{
    (method == kSecurityPassword ? m_useSecurity : m_useUser)->setChecked(true);
    // Checking a radio that is already checked emits no toggled signal, so the refresh is also
    // called here. When the choice does change it runs twice, which does no harm because it only
    // sets visibility from the current state.
    refreshResetForm();
}

QString BusinessProfileScreen::resetMethod() const
{
    return m_useSecurity->isChecked() ? kSecurityPassword : kUserPassword;
}

// Has to agree with resetMethod(), since both go into the same request: with the second radio
// checked, the method is security_password and the value comes from m_securityProof.
TextField *BusinessProfileScreen::proofField() const
{
    return m_useSecurity->isChecked() ? m_securityProof : m_userProof;
}

// Derives the whole form from two facts, the chosen radio and m_verified. Before verification with
// the user password chosen, that field and the verify button show; afterwards the button gives way
// to m_verifiedPart. The proof field stays in view because the reset reads it again.
void BusinessProfileScreen::refreshResetForm()
{
    m_userProof->setVisible(!m_useSecurity->isChecked());
    m_securityProof->setVisible(m_useSecurity->isChecked());
    m_verify->setVisible(!m_verified);
    m_verifiedPart->setVisible(m_verified);
}

// Serves both Cancel and a successful reset. m_verified is cleared before the refresh, which would
// otherwise leave the new-password part showing at the next opening. The chosen method is kept.
void BusinessProfileScreen::closeResetForm()
{
    m_resetForm->hide();
    m_verified = false;
    for (TextField *f : {m_newSecurity, m_securityProof, m_userProof})
        f->setValue(QString());
    refreshResetForm();
}

// Finds a switch by the object name set in buildPageSecurityForm(), so it can be used only once
// that form is built. An unknown key gives nullptr, which the caller has to expect.
ToggleSwitch *BusinessProfileScreen::pageSwitch(const QString &flagKey) const
{
    for (ToggleSwitch *s : {m_profitLoss, m_expense, m_sales})
        if (s->objectName() == flagKey)
            return s;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Their requests

QCoro::Task<> BusinessProfileScreen::updatePageSecurity()
{
    // Switches that were never loaded would overwrite the stored ones.
    if (isBusy() || !m_loaded)
        co_return;
    // Read before the first wait, so the password sent is the one that was in the field at the
    // click.
    const QString password = m_pagesPassword->value();
    if (password.isEmpty()) {
        tell(QStringLiteral("Please enter security password"), false);
        co_return;
    }
    // The screen can be destroyed while the coroutine is suspended, and this pointer then reads
    // null. It is tested after the session step and again after the closing refresh, before
    // members are used.
    QPointer<BusinessProfileScreen> self(this);
    const auto identity = co_await RecordSession::orLoseSession(this, kSessionGone);
    if (!self || !identity)
        co_return;
    // Copied once because the values are needed twice: they are sent now and remembered after the
    // answer. A switch turned while the request runs thus cannot make the remembered flags differ
    // from those sent.
    const bool profitLoss = m_profitLoss->isChecked();
    const bool expense = m_expense->isChecked();
    const bool sales = m_sales->isChecked();
    const CallInput input{{QStringLiteral("update_page_security"), QStringLiteral("1")},
                          {QStringLiteral("security_password_for_update"), password},
                          {QStringLiteral("can_view_profitloss"), PageSecurity::flagOf(profitLoss)},
                          {QStringLiteral("can_view_expense"), PageSecurity::flagOf(expense)},
                          {QStringLiteral("can_view_sales"), PageSecurity::flagOf(sales)},
                          {QStringLiteral("user_id"), identity->userId}};
    const CallOptions options = editorCall(ProfileCalls::pageSecurityTexts());
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(ProfileCalls::pageSecurity, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    // Reached only after a successful answer. A failed call returns above with the form still open
    // and the password still typed, ready for another try.
    m_pagesForm->hide();
    m_pagesPassword->setValue(QString());
    const QString said = JsonRead::text(*outcome.value, QStringLiteral("message"), QStringLiteral("Page security updated successfully!"));
    // The gate of the guarded pages follows at once: the cached account
    // record, then the back end's own.
    PageSecurity::rememberFlags(profitLoss, expense, sales);
    co_await UserDataProvider::instance().refreshUserData();
    if (self)
        tell(said, true);
}

QCoro::Task<> BusinessProfileScreen::verifyProof()
{
    if (isBusy())
        co_return;
    QPointer<BusinessProfileScreen> self(this);
    const auto identity = co_await RecordSession::orLoseSession(this, kSessionGone);
    if (!self || !identity)
        co_return;
    // The method and the proof are read with no wait between them, so they belong to the same
    // radio even if the choice changed during the session step.
    const CallInput input{{QStringLiteral("verify_password"), QStringLiteral("1")},
                          {QStringLiteral("reset_method"), resetMethod()},
                          {QStringLiteral("current_value"), proofField()->value()},
                          {QStringLiteral("user_id"), identity->userId}};
    const CallOptions options = editorCall(ProfileCalls::verifyTexts());
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(ProfileCalls::verify, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    // This flag only decides what the form shows; it is not part of any request.
    m_verified = true;
    refreshResetForm();
    tell(QStringLiteral("Password verified successfully!"), true);
}

// The reset sends its proof again: the back end trusts nothing of the
// verification before it.
QCoro::Task<> BusinessProfileScreen::resetSecurityPassword()
{
    if (isBusy())
        co_return;
    // The new password is taken at the click, whereas the method and the proof are read after the
    // session step.
    const QString fresh = m_newSecurity->value();
    if (fresh.isEmpty()) {
        tell(QStringLiteral("Please enter new security password"), false);
        co_return;
    }
    QPointer<BusinessProfileScreen> self(this);
    const auto identity = co_await RecordSession::orLoseSession(this, kSessionGone);
    if (!self || !identity)
        co_return;
    // The proof comes from the field as it stands now, not from a copy kept at verification, so an
    // edit made in between is what gets sent.
    const CallInput input{{QStringLiteral("forget_security_password"), QStringLiteral("1")},
                          {QStringLiteral("reset_method"), resetMethod()},
                          {QStringLiteral("current_value"), proofField()->value()},
                          {QStringLiteral("new_security_password"), fresh},
                          {QStringLiteral("user_id"), identity->userId}};
    const CallOptions options = editorCall(ProfileCalls::resetTexts());
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(ProfileCalls::reset, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    // Empties all three password fields and drops the verification, so another reset has to start
    // with a new proof.
    closeResetForm();
    const QString said = JsonRead::text(*outcome.value, QStringLiteral("message"), QStringLiteral("Security password updated successfully!"));
    // Passes no password along, and comes before the refresh so that the local record need not
    // wait for the back end's.
    PageSecurity::rememberPasswordSet();
    co_await UserDataProvider::instance().refreshUserData();
    if (self)
        tell(said, true);
}
