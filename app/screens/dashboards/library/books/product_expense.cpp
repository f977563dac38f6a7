/*
 * Turns a typed purchase total into figures, words and call fields, and runs a three-step dialog:
 * a question, a closing line for No and an expense form for Yes. keptTotal decides what counts as
 * an amount; partsOf reads a total through it, and twoDecimals and inWords both build on partsOf.
 * The constructor builds all the pages and showPage swaps them. saveExpense checks the fields,
 * locks the form and awaits m_save, then closes the dialog with true or shows the problem it was
 * given. m_saving covers that wait and stops a second send.
 */
#include "product_expense.h"

#include "documents/amount_words.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_style.h"
#include "ui/forms/form_fields.h"
#include "ui/glass/glass_dialog.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QFrame>
#include <QVBoxLayout>

namespace ProductExpenses {

const QStringList paymentMethods{"Cash", "Online Payment", "Debit Card", "Net Banking", "Credit Card"};

// Text that is no whole number, is too large for an int or is below 1 gives "1": so do "", "2.5"
// and "-3". Going through the number also tidies the text, so " 007 " comes back as "7".
QString quantityOf(const QString &typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok && n >= 1 ? QString::number(n) : QStringLiteral("1");
}

QString keptTotal(const QString &typed)
{
    // Every part of the pattern is optional, so it matches any text, if only with an empty match,
    // and captured(0) can be used unchecked. "12.345" keeps "12.34", "1,200" keeps "1" and "abc"
    // keeps "". At most nine digits stay before the point.
    static const QRegularExpression lead(QStringLiteral("^\\d{0,9}\\.?\\d{0,2}"));
    return lead.match(typed).captured(0);
}

namespace {

// Rupees and paise of a total as typed (digits, a point, two decimals).
std::pair<quint64, int> partsOf(const QString &total)
{
    // Trimmed first because the pattern is anchored at the start: a leading space would otherwise
    // leave nothing of the amount.
    const QString kept = keptTotal(total.trimmed());
    const int point = kept.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? kept : kept.left(point);
    QString decimals = point < 0 ? QString() : kept.mid(point + 1);
    // Padding on the right makes one typed decimal count as tens of paise: "5" becomes "500", cut
    // to "50", while "05" stays 5 paise. With no decimals the result is "00".
    decimals = (decimals + QStringLiteral("00")).left(2);
    // An empty whole part converts to 0, so ".5" gives 0 rupees and 50 paise. Nine digits fit the
    // number type easily.
    return {whole.toULongLong(), decimals.toInt()};
}

} // namespace

QString twoDecimals(const QString &total)
{
    const auto [rupees, paise] = partsOf(total);
    // The paise are padded on the left to two digits: 7 rupees and 5 paise read "7.05", not "7.5".
    // An empty total gives "0.00".
    return QStringLiteral("%1.%2").arg(rupees).arg(paise, 2, 10, QLatin1Char('0'));
}

// The empty result doubles as the test for an amount that is not above 0: saveExpense refuses the
// total on it, and the form hides its words line.
QString inWords(const QString &total)
{
    const auto [rupees, paise] = partsOf(total);
    if (rupees == 0 && paise == 0)
        return {};
    // An amount below one rupee still names its rupees, so "0.50" starts with "Rupees Zero and"
    // before the paise.
    QString out = QStringLiteral("Rupees ") + (rupees == 0 ? QStringLiteral("Zero") : AmountWords::words(rupees));
    if (paise > 0)
        out += QStringLiteral(" and ") + AmountWords::words(quint64(paise)) + QStringLiteral(" Paise");
    return out + QStringLiteral(" Only");
}

QList<QPair<QString, QString>> fields(const ProductExpense &e, const QString &userId, const QString &userEmail,
                                      const QString &payee, const QString &total, const QString &method)
{
    // The figure and the words are both worked out from the same total here, so they can't
    // disagree. The expense's own values go in as they are; only the payee is trimmed.
    return {{"save_product", "true"},
            {"user_id", userId},
            {"user_email", userEmail},
            {"expense_type", "new_product"},
            {"property_address_product", e.address},
            {"payment_date_product", e.paymentDate},
            {"pincode_product", e.pincode},
            {"payee_name_product", payee.trimmed()},
            {"product_name", e.productName},
            {"product_quantity", e.quantity},
            {"total_amount_product", twoDecimals(total)},
            {"amount_in_words_product", inWords(total)},
            {"payment_method_product", method}};
}

} // namespace ProductExpenses

// The expense has to be in place before the pages are built, because buildForm copies its values
// into the summary labels. Later changes to m_expense would not show there.
ProductExpenseForm::ProductExpenseForm(ProductExpense expense, Save save, QWidget *parent)
    : QWidget(parent), m_expense(std::move(expense)), m_save(std::move(save))
{
    setObjectName(QStringLiteral("productExpenseForm"));
    setMinimumWidth(320);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // One step shows at a time; the hidden ones take no room, so the dialog
    // fits the step shown.
    m_pages = {buildQuestion(), buildNo(), buildForm()};
    // The pages are created without a parent; adding them to this layout makes the form their
    // parent and so their owner.
    for (QWidget *page : m_pages)
        layout->addWidget(page);
    // Indexes follow the order in m_pages: 0 is the question, 1 the closing line, 2 the expense
    // form. answerNo and answerYes use them as plain numbers, so a new order must be carried over
    // there.
    showPage(0);
}

namespace {

QLabel *line(const QString &text, QWidget *parent, Tokens::TextStyle style = Tokens::Type::bodySmall,
             const QColor &color = Tokens::text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    Theme::setText(label, style, color);
    return label;
}

} // namespace

QWidget *ProductExpenseForm::buildQuestion()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(line(QStringLiteral("The book was added successfully."), page));
    v->addSpacing(6);
    v->addWidget(line(QStringLiteral("Do you want to add this as a new product expense?"), page, Tokens::Type::label));
    v->addSpacing(14);
    auto *row = new QHBoxLayout;
    auto *no = new QPushButton(QStringLiteral("No"), page);
    no->setObjectName(QStringLiteral("expenseNo"));
    no->setProperty("kind", "text");
    auto *yes = new QPushButton(QStringLiteral("Yes"), page);
    yes->setObjectName(QStringLiteral("expenseYes"));
    yes->setProperty("kind", "primary");
    connect(no, &QPushButton::clicked, this, &ProductExpenseForm::answerNo);
    connect(yes, &QPushButton::clicked, this, &ProductExpenseForm::answerYes);
    row->addWidget(no, 1);
    row->addWidget(yes, 1);
    v->addLayout(row);
    return page;
}

QWidget *ProductExpenseForm::buildNo()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(line(QStringLiteral("No expense will be recorded for this book."), page));
    v->addSpacing(14);
    auto *close = new QPushButton(QStringLiteral("Close"), page);
    close->setObjectName(QStringLiteral("expenseClose"));
    close->setProperty("kind", "primary");
    // False tells the dialog's opener that no expense was saved; Cancel on the form closes the
    // same way.
    connect(close, &QPushButton::clicked, this, [this] { closeGlassDialog(this, false); });
    v->addWidget(close);
    return page;
}

QWidget *ProductExpenseForm::buildForm()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(line(QStringLiteral("Fill in the details below to record this purchase as a New Product expense."),
                      page));
    v->setSpacing(10);
    auto *box = new QFrame(page);
    Theme::setStyleRole(box, QStringLiteral("expenseSummary"));
    auto *summary = new QFormLayout(box);
    summary->setContentsMargins(14, 10, 14, 10);
    summary->setHorizontalSpacing(12);
    summary->setVerticalSpacing(6);
    // The dash is for display only; a blank value in m_expense stays blank.
    const auto shown = [](const QString &value) { return value.trimmed().isEmpty() ? QStringLiteral("-") : value; };
    const QList<QPair<QString, QString>> rows{{"Expense type", "New Product"},
                                              {"Product name", m_expense.productName},
                                              {"Quantity", m_expense.quantity},
                                              {"Payment date", m_expense.paymentDate},
                                              {"Address", m_expense.address},
                                              {"Pincode", m_expense.pincode}};
    for (const auto &[label, value] : rows)
        summary->addRow(line(label, box, Tokens::Type::caption, Tokens::mutedText),
                        line(shown(value), box, Tokens::Type::label));
    v->addWidget(box);

    const auto decorate = [](QLineEdit *field, const QString &label, char16_t icon) {
        GlassInputDecoration look;
        look.label = label;
        look.icon = MaterialIcon(icon);
        look.isDense = true;
        glassInputDecoration(field, QMargins(12, 8, 12, 8), look);
    };
    m_payee = new QLineEdit(page);
    m_payee->setObjectName(QStringLiteral("payeeName"));
    m_payee->setMaxLength(100);
    decorate(m_payee, QStringLiteral("Payee Name"), 0xe7fd); // a person
    m_total = new QLineEdit(page);
    m_total->setObjectName(QStringLiteral("totalAmount"));
    decorate(m_total, QStringLiteral("Total Amount"), 0xea5f); // a calculator
    // Only the leading part that is an amount stays; the words follow it.
    connect(m_total, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const QString kept = ProductExpenses::keptTotal(typed);
        // setText moves the cursor to the end, so it is called only when something was cut off. It
        // doesn't emit textEdited, so this handler is not entered again; for the same reason a
        // total set from code leaves the words line as it was.
        if (kept != typed)
            m_total->setText(kept);
        const QString words = ProductExpenses::inWords(kept);
        m_words->setText(words);
        m_words->setVisible(!words.isEmpty());
    });
    m_words = line({}, page, Tokens::Type::caption, Tokens::mutedText);
    QFont italic = m_words->font();
    italic.setItalic(true);
    m_words->setFont(italic);
    m_words->setObjectName(QStringLiteral("amountWords"));
    m_words->hide();
    m_method = new QComboBox(page);
    m_method->setObjectName(QStringLiteral("paymentMethod"));
    m_method->setPlaceholderText(QStringLiteral("Payment Method"));
    m_method->addItems(ProductExpenses::paymentMethods);
    // Index -1 means no method is chosen: the placeholder shows, and saveExpense refuses until the
    // user picks one.
    m_method->setCurrentIndex(-1);
    Theme::setStyleRole(m_method, QStringLiteral("glassChoice"));
    m_error = line({}, page, Tokens::Type::bodySmall, Tokens::error);
    m_error->setObjectName(QStringLiteral("expenseError"));
    m_error->hide();
    v->addWidget(m_payee);
    v->addWidget(m_total);
    v->addWidget(m_words);
    v->addWidget(withDropArrow(m_method, Glass::slate));
    v->addWidget(m_error);
    v->addSpacing(4);
    auto *buttons = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("Cancel"), page);
    m_cancel->setObjectName(QStringLiteral("expenseCancel"));
    m_cancel->setProperty("kind", "text");
    m_saveButton = new QPushButton(QStringLiteral("Save Expense"), page);
    m_saveButton->setObjectName(QStringLiteral("saveExpense"));
    m_saveButton->setProperty("kind", "primary");
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeGlassDialog(this, false); });
    // The returned task is dropped on purpose of the signal having no use for it; a QCoro task
    // starts at once and runs on without its handle.
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveExpense(); });
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_saveButton, 1);
    v->addLayout(buttons);
    return page;
}

void ProductExpenseForm::answerYes()
{
    showPage(2);
}

void ProductExpenseForm::answerNo()
{
    showPage(1);
}

// The dialog takes the height of the page shown, not of the tallest.
void ProductExpenseForm::showPage(int index)
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == index);
}

QString ProductExpenseForm::wordsText() const
{
    // isHidden looks at the label's own flag, not at whether it is on screen, so the text can be
    // read even before the dialog is shown.
    return m_words->isHidden() ? QString() : m_words->text();
}

QString ProductExpenseForm::errorText() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

// An empty text clears the line and hides it, after which errorText gives "" again.
void ProductExpenseForm::setError(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

void ProductExpenseForm::setSaving(bool saving)
{
    m_saving = saving;
    // Cancel is locked along with the fields, so it can't close the dialog while a save is under
    // way.
    for (QWidget *w : std::initializer_list<QWidget *>{m_payee, m_total, m_method, m_cancel, m_saveButton})
        w->setEnabled(!saving);
    m_saveButton->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save Expense"));
}

// Checks payee, total and method in that order and stops at the first that fails, so one message
// shows at a time. Nothing is sent until all three pass.
QCoro::Task<> ProductExpenseForm::saveExpense()
{
    if (m_saving)
        co_return;
    const QString payee = m_payee->text().trimmed();
    const QString total = m_total->text().trimmed();
    if (payee.isEmpty()) {
        setError(QStringLiteral("Please enter payee name"));
        co_return;
    }
    // Covers an empty field as well as "0", "0.00" and a lone point.
    if (ProductExpenses::inWords(total).isEmpty()) {
        setError(QStringLiteral("Please enter a total amount greater than 0"));
        co_return;
    }
    if (m_method->currentIndex() < 0) {
        setError(QStringLiteral("Please select payment method"));
        co_return;
    }
    // Must come before the await: control returns to the event loop there, and a second call has
    // to find m_saving set.
    setSaving(true);
    setError({});
    QPointer<ProductExpenseForm> self(this);
    const QString method = m_method->currentText();
    const QString problem = co_await m_save(payee, total, method);
    // The form may have been destroyed during the wait. From here on members may be touched only
    // if the pointer still holds.
    if (!self)
        co_return;
    if (problem.isEmpty()) {
        // The form stays locked on success, so nothing more can be sent while the dialog closes.
        closeGlassDialog(this, true);
        co_return;
    }
    // After a failure the fields open again with what was typed, ready for another try.
    setSaving(false);
    setError(problem);
}

#include "moc_product_expense.cpp"
