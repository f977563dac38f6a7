/*
 * Lays out nine text inputs in a grid that switches between one and two columns with the page
 * width, and checks them against fixed rules on request. The constructor creates the inputs
 * through makeField, indexed by Field, then places them with arrange, which later width changes
 * run again. Button clicks leave as signals, so the owner of the form decides when to call
 * validate, read the texts and set the busy state. validate asks the static problemWith about each
 * text and puts the answer on the matching input, so the rules can also be used without a form.
 */
#include "register_details_form.h"
#include "ui/tokens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

bool matches(const QString &pattern, const QString &text)
{
    // Anchored at both ends of the whole text, as a form rule means it.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// Kept in the order of Field, because makeField indexes this table with the enum value. Pincode is
// 3, for example, and gives the object names "pincodeField" and "pincodeError"; a new field needs
// its name at the same place here.
const char *const kNames[] = {"name", "companyName", "address", "pincode", "email", "phone", "password", "confirmPassword", "referral"};

} // namespace

RegisterDetailsForm::RegisterDetailsForm(QWidget *parent)
    : RegisterCard(parent)
{
    setObjectName(QStringLiteral("detailsForm"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(18);

    auto *top = new QHBoxLayout;
    top->addWidget(new ProgressSteps(false, this));
    top->addStretch(1);
    m_exit = new QPushButton(this);
    m_exit->setObjectName(QStringLiteral("formExitButton"));
    m_exit->setProperty("reg", "plainIcon");
    m_exit->setToolTip(QStringLiteral("Back to login"));
    m_exit->setIcon(RegisterUi::glyphIcon(QStringLiteral("logout"), 20, Tokens::primary));
    m_exit->setIconSize(QSize(20, 20));
    m_exit->setFixedSize(38, 38);
    m_exit->setCursor(Qt::PointingHandCursor);
    connect(m_exit, &QPushButton::clicked, this, &RegisterDetailsForm::exitRequested);
    top->addWidget(m_exit);
    col->addLayout(top);

    m_heading = new QWidget(this);
    auto *headingCol = new QVBoxLayout(m_heading);
    headingCol->setContentsMargins(0, 0, 0, 0);
    headingCol->setSpacing(4);
    auto *title = new QLabel(QStringLiteral("Company details"), m_heading);
    title->setObjectName(QStringLiteral("formTitle"));
    title->setProperty("reg", "cardTitle");
    auto *subtitle = new QLabel(QStringLiteral("Tell us about your business to get set up on tessarivolund."), m_heading);
    subtitle->setProperty("reg", "subtitle");
    subtitle->setWordWrap(true);
    headingCol->addWidget(title);
    headingCol->addWidget(subtitle);
    col->addWidget(m_heading);

    // Every slot has to be filled before field(), validate() or arrange() runs, since they use the
    // pointers without a null check. The inputs belong to no layout until arrange places them.
    m_fields[Name] = makeField(Name, QStringLiteral("Your Name"), QStringLiteral("Full name"));
    m_fields[CompanyName] = makeField(CompanyName, QStringLiteral("Company Name"), QStringLiteral("Business name"));
    m_fields[Address] = makeField(Address, QStringLiteral("Company Address"), QStringLiteral("Street, city, state"));
    m_fields[Pincode] = makeField(Pincode, QStringLiteral("Pin Code"), QStringLiteral("6-digit pin code"));
    m_fields[Email] = makeField(Email, QStringLiteral("Email"), QStringLiteral("you@company.com"));
    m_fields[Phone] = makeField(Phone, QStringLiteral("Phone number"), QStringLiteral("10-digit mobile number"));
    m_fields[Password] = makeField(Password, QStringLiteral("Password"), QStringLiteral("At least 8 characters"));
    m_fields[ConfirmPassword] = makeField(ConfirmPassword, QStringLiteral("Confirm Password"), QStringLiteral("Type the password again"));
    m_fields[Referral] = makeField(Referral, QStringLiteral("Referral Code (Optional)"), QStringLiteral("Enter a referral code"));
    // Input hints only advise an on-screen keyboard. They do not filter what is typed or pasted,
    // so problemWith still has to check for digits and for the shape of the address.
    field(Pincode)->setInputMethodHints(Qt::ImhDigitsOnly);
    field(Email)->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    field(Phone)->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    auto *grid = new QWidget(this);
    m_grid = new QGridLayout(grid);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(18);
    m_grid->setVerticalSpacing(10);
    col->addWidget(grid);

    m_submit = new QPushButton(QStringLiteral("Register now"), this);
    m_submit->setObjectName(QStringLiteral("registerButton"));
    m_submit->setProperty("kind", "primary");
    m_submit->setIcon(RegisterUi::glyphIcon(QStringLiteral("arrow_forward"), 18, Qt::white));
    m_submit->setIconSize(QSize(18, 18));
    m_submit->setLayoutDirection(Qt::RightToLeft); // the arrow after the label
    m_submit->setMinimumHeight(48);
    m_submit->setCursor(Qt::PointingHandCursor);
    // The click is passed on without a check: whoever receives submitRequested has to call
    // validate() before using the texts.
    connect(m_submit, &QPushButton::clicked, this, &RegisterDetailsForm::submitRequested);
    col->addWidget(m_submit);

    // m_columns is still 0 here, so this first call cannot take the early return in arrange and
    // the inputs do get placed.
    arrange(true);
}

InputField *RegisterDetailsForm::makeField(Field f, const QString &label, const QString &placeholder)
{
    InputField::Options options;
    options.editName = QString::fromLatin1(kNames[f]) + QStringLiteral("Field");
    options.errorName = QString::fromLatin1(kNames[f]) + QStringLiteral("Error");
    options.caption = label;
    options.hint = placeholder;
    if (f == Phone)
        options.beside = new PhonePrefix;
    auto *input = new InputField(RegisterUi::fieldLook(), options, this);
    if (f == Password || f == ConfirmPassword) {
        const QColor grey(0x78, 0x90, 0x9C);
        input->addPasswordToggle({QString::fromLatin1(kNames[f]) + QStringLiteral("Visibility"),
                                  RegisterUi::glyphIcon(QStringLiteral("visibility_off"), 20, grey),
                                  RegisterUi::glyphIcon(QStringLiteral("visibility"), 20, grey), QStringLiteral("Show password"),
                                  QStringLiteral("Hide password")});
    }
    // The form is checked only when "Register now" is pressed: a message
    // stays while its field is typed in, and nothing under it moves.
    return input;
}

QString RegisterDetailsForm::text(Field f) const { return field(f)->text(); }

// The first rule broken gives the message, so an empty phone number is reported as missing and not
// as malformed. The text is judged as passed in, without trimming. The password argument matters
// only for ConfirmPassword.
QString RegisterDetailsForm::problemWith(Field f, const QString &text, const QString &password)
{
    switch (f) {
    case Name:
        if (text.isEmpty())
            return QStringLiteral("Please enter your name");
        return matches(QStringLiteral("[A-Za-z ]+"), text) ? QString() : QStringLiteral("Only letters and spaces are allowed");
    case CompanyName:
        return text.isEmpty() ? QStringLiteral("Please enter company name") : QString();
    case Address:
        return text.isEmpty() ? QStringLiteral("Please enter address") : QString();
    case Pincode:
        if (text.isEmpty())
            return QStringLiteral("Please enter pin code");
        return matches(QStringLiteral("[0-9]{6}"), text) ? QString() : QStringLiteral("6-digit pin code required");
    case Email:
        if (text.isEmpty())
            return QStringLiteral("Please enter email");
        return matches(QStringLiteral("[^\\s@]+@[^\\s@]+\\.[^\\s@]+"), text) ? QString() : QStringLiteral("Invalid email format");
    case Phone:
        if (text.isEmpty())
            return QStringLiteral("Please enter phone number");
        // Ten digits, the first from 6 to 9: "9876543210" passes, while "5876543210" and
        // "+919876543210" do not.
        return matches(QStringLiteral("[6-9][0-9]{9}"), text) ? QString() : QStringLiteral("Enter a valid 10-digit mobile number");
    case Password:
        if (text.isEmpty())
            return QStringLiteral("Please enter password");
        // Both length limits are inclusive: 8 and 72 pass, 7 and 73 do not. size() counts UTF-16
        // units, so an emoji counts as two or more.
        if (text.size() < 8)
            return QStringLiteral("Password must be at least 8 characters");
        if (text.size() > 72)
            return QStringLiteral("Password must be at most 72 characters");
        if (!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) || !text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            return QStringLiteral("Use at least one letter and one number");
        return {};
    case ConfirmPassword:
        // Two empty texts match and give no message here; the Password field already reports the
        // missing password.
        return text == password ? QString() : QStringLiteral("Passwords do not match");
    case Referral:
    case FieldCount:
        break;
    }
    return {};
}

bool RegisterDetailsForm::validate()
{
    // The loop does not stop at the first problem. setError runs for each field, also with an
    // empty message, so a field corrected since the last check loses its old message.
    bool ok = true;
    for (int i = 0; i < FieldCount; ++i) {
        const auto f = Field(i);
        const QString message = problemWith(f, text(f), text(Password));
        m_fields[f]->setError(message);
        ok = ok && message.isEmpty();
    }
    return ok;
}

void RegisterDetailsForm::clearAll()
{
    for (InputField *input : m_fields) {
        input->edit()->clear();
        input->setError(QString());
    }
}

void RegisterDetailsForm::setPageWidth(int width)
{
    // The limits differ, so there is a middle range: at 580 the fields stand in one column while
    // the title and the exit button still show.
    arrange(width >= 600);
    m_heading->setVisible(width >= 550);
    m_exit->setVisible(width >= 550);
    RegisterCard::setPageWidth(width);
}

void RegisterDetailsForm::arrange(bool twoColumns)
{
    const int columns = twoColumns ? 2 : 1;
    // Resizing calls this for each new width; the grid is rebuilt only when the number of columns
    // changes.
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (InputField *input : m_fields)
        m_grid->removeWidget(input);
    if (twoColumns) {
        for (int i = 0; i < Referral; ++i)
            m_grid->addWidget(m_fields[i], i / 2, i % 2, Qt::AlignTop);
        // Referral has index 8, so it lands in row 4, below the four pairs, and spans both
        // columns.
        m_grid->addWidget(m_fields[Referral], Referral / 2, 0, 1, 2, Qt::AlignTop);
        m_grid->setColumnStretch(0, 1);
        m_grid->setColumnStretch(1, 1);
    } else {
        // Each field spans both columns because the column stretches set by the wide layout stay
        // in force. In column 0 alone a field would get only about half the width.
        for (int i = 0; i < FieldCount; ++i)
            m_grid->addWidget(m_fields[i], i, 0, 1, 2, Qt::AlignTop);
    }
}

void RegisterDetailsForm::setBusy(bool busy) { RegisterUi::setButtonBusy(m_submit, busy); }

#include "moc_register_details_form.cpp"
