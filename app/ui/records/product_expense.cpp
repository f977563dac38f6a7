/*
 * Collects a product expense: the namespace defines the form, the amount wording and the posted
 * fields, and the widget leads through a question, a declined notice and the form. Proposed values
 * from the expense fill the form view, whose values are checked when the user saves. They then
 * leave in one of two ways: through the answered signal as the dialog closes, or through the save
 * callback, awaited while the dialog stays open so that a problem can be shown and the save tried
 * again.
 */
#include "product_expense.h"

#include "documents/amount_words.h"
#include "ui/forms/form_fields.h"
#include "ui/message_line.h"
#include "ui/forms/unanswered_send.h"
#include "ui/records/record_form.h"
#include "ui/glass/glass_dialog.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QFrame>
#include <QVBoxLayout>

namespace ProductExpenses {

const QStringList paymentMethods{"Cash", "Online Payment", "Debit Card", "Net Banking", "Credit Card"};

namespace {
const QString kPayee = QStringLiteral("payee_name_product");
const QString kTotal = QStringLiteral("total_amount_product");
const QString kWords = QStringLiteral("amount_in_words_product");
const QString kMethod = QStringLiteral("payment_method_product");
} // namespace

// Falls back to "1" for whatever is not a whole number of at least 1: " 03 " gives "3", while
// "2.5", "0", an empty text or a number too large for an int gives "1".
QString quantityOf(const QString &typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok && n >= 1 ? QString::number(n) : QStringLiteral("1");
}

CallShape shape(bool withBill)
{
    return CallShape::post(QStringLiteral("/institute/process_expense1"), withBill ? 120000 : 30000,
                           CallShape::Body::Multipart);
}

QString totalOf(const QString &quantity, const QString &unitPrice)
{
    // Grouping commas are taken out before the amount is read, so "1,200" goes in as "1200".
    const QString q = RecordKinds::fixedAmount(quantity.trimmed().remove(QLatin1Char(',')), 2);
    const QString p = RecordKinds::fixedAmount(unitPrice.trimmed().remove(QLatin1Char(',')), 2);
    // The product below names only q and p, so a key other than q can be answered with the price.
    const auto valueOf = [&](const QString &key) { return key == QLatin1String("q") ? q : p; };
    const QString total = RecordKinds::computed(RecordCompute::product({QStringLiteral("q"), QStringLiteral("p")}), valueOf);
    // An empty product, meaning nothing could be computed, is given as a zero amount so that the
    // result is never blank.
    return total.isEmpty() ? QStringLiteral("0.00") : total;
}

QString plainWordsOf(qint64 paise, bool spellsPaise)
{
    if (paise <= 0)
        return {};
    if (!spellsPaise) {
        // From 1 to 99 paise there is no whole rupee to name; cutting the paise off below would
        // leave 0.
        if (paise < 100)
            return QStringLiteral("zero only");
        // 12550 becomes 12500. The amount is whole from here on, so without spelled paise the
        // currency is left out each time.
        paise -= paise % 100;
    }
    AmountWords::Wording wording;
    // A whole amount names no currency; one with paise names rupees and
    // paise, so the words never say less than the total.
    if (paise % 100 == 0)
        wording.unit.clear();
    wording.zero = QStringLiteral("zero");
    wording.suffix = QStringLiteral(" only");
    wording.andBeforeTens = QStringLiteral("and");
    wording.lowerCase = true;
    return AmountWords::inWords(paise, wording);
}

// Unlike plainWordsOf, this puts the unit first and keeps it for whole amounts too. form() hands
// it to RecordCompute::inWords as a function, so its signature has to stay fit for that. Zero or
// less gives no words, which leaves the field empty until there is a total.
QString wordsOf(qint64 paise)
{
    if (paise <= 0)
        return {};
    AmountWords::Wording wording;
    wording.unitFirst = true;
    wording.suffix = QStringLiteral(" Only");
    return AmountWords::inWords(paise, wording);
}

RecordForm form()
{
    RecordField payee;
    payee.key = kPayee;
    payee.as(QStringLiteral("Payee Name"), 99, true).missingSays(QStringLiteral("Please enter payee name")).atMost(100);
    RecordField total;
    total.key = kTotal;
    total.kind = RecordFieldKind::Money;
    total.as(QStringLiteral("Total Amount"), 99).typedAmount(9, 2).positive(QStringLiteral("Please enter a total amount greater than 0"));
    // The words of a large total take more than one line.
    RecordField words;
    words.key = kWords;
    words.kind = RecordFieldKind::MultiLine;
    // Tied to the total by its key, so the words are worked out from that field and not from the
    // expense's own `words`.
    words.as(QStringLiteral("Amount in Words"), 99).computing(RecordCompute::inWords(kTotal, wordsOf));
    RecordField method;
    method.key = kMethod;
    method.kind = RecordFieldKind::Choice;
    QList<RecordChoice> methods;
    for (const QString &m : paymentMethods)
        methods.append({m, m, {}});
    method.as(QStringLiteral("Payment Method"), 99, true, QStringLiteral("Payment Method"))
        .offering(methods)
        .missingSays(QStringLiteral("Please select payment method"));
    RecordForm f;
    f.plain = true;
    f.trimRequired = true;
    f.trimSent = true;
    f.sections = {RecordSection{.fields = {payee, total, words, method}}};
    return f;
}

QList<QPair<QString, QString>> fields(const ProductExpense &e, const QString &userId, const QString &userEmail,
                                      const QHash<QString, QString> &values)
{
    // The expense's own value is used only when the key is absent: a field the user emptied is
    // present with an empty text, and that empty text is sent. Just the four keys read through
    // `asked` can come from `values`; the product, quantity, date, address and pincode are taken
    // from the expense even if `values` holds them.
    const auto asked = [&values](const QString &key, const QString &own) { return values.value(key, own); };
    return {{"save_product", "true"},
            {"user_id", userId},
            {"user_email", userEmail},
            {"expense_type", "new_product"},
            {"property_address_product", e.address},
            {"payment_date_product", e.paymentDate},
            {"pincode_product", e.pincode},
            {kPayee, asked(kPayee, e.payee)},
            {"product_name", e.productName},
            {"product_quantity", e.quantity},
            {kTotal, asked(kTotal, e.total)},
            {kWords, asked(kWords, e.words)},
            {kMethod, asked(kMethod, e.method)}};
}

} // namespace ProductExpenses

ProductExpenseForm::ProductExpenseForm(ProductExpense expense, Save save, QWidget *parent)
    : ProductExpenseForm(std::move(expense), ProductExpenseWords{}, std::move(save), parent)
{
}

// The words and the expense are stored before the body runs because the build methods read both.
ProductExpenseForm::ProductExpenseForm(ProductExpense expense, ProductExpenseWords words, Save save, QWidget *parent)
    : QWidget(parent), m_expense(std::move(expense)), m_words(std::move(words)), m_save(std::move(save))
{
    setObjectName(QStringLiteral("productExpenseForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // One step shows at a time; the hidden ones take no room, so the dialog
    // fits the step shown.
    m_pages = {buildQuestion(), buildNo(), buildForm()};
    // The position in m_pages is the number showPage takes: 0 the question, 1 the declined notice,
    // 2 the form. The three are built together, so the form's fields can be reached before Yes is
    // pressed.
    for (QWidget *page : m_pages)
        layout->addWidget(page);
    showPage(m_words.askFirst ? 0 : 2);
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
    // Made without a parent; adding it to the layout in the constructor hands it to this widget,
    // which then owns it.
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    // The last line is the question itself, set in the label style with a wider gap before the
    // buttons: three lines are followed by gaps of 6, 6 and 14. An empty list leaves just the
    // buttons.
    for (int i = 0; i < m_words.question.size(); ++i) {
        const bool last = i == m_words.question.size() - 1;
        v->addWidget(line(m_words.question.at(i), page, last ? Tokens::Type::label : Tokens::Type::bodySmall));
        v->addSpacing(last ? 14 : 6);
    }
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
    v->addWidget(line(m_words.declined, page));
    v->addSpacing(14);
    auto *close = new QPushButton(QStringLiteral("Close"), page);
    close->setObjectName(QStringLiteral("expenseClose"));
    close->setProperty("kind", "primary");
    // Ends the dialog with false, the same result as Cancel on the form.
    connect(close, &QPushButton::clicked, this, [this] { closeGlassDialog(this, false); });
    v->addWidget(close);
    return page;
}

QWidget *ProductExpenseForm::buildForm()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    if (!m_words.intro.isEmpty())
        v->addWidget(line(m_words.intro, page));
    v->setSpacing(10);
    auto *box = new QFrame(page);
    Theme::setStyleRole(box, QStringLiteral("expenseSummary"));
    // Exactly one of these two gets created, and the row loop below picks its branch by which one
    // is set.
    QFormLayout *summary = nullptr;
    QVBoxLayout *summaryLines = nullptr;
    if (m_words.summaryAsLines) {
        summaryLines = new QVBoxLayout(box);
        summaryLines->setContentsMargins(14, 10, 14, 10);
        summaryLines->setSpacing(6);
    } else {
        summary = new QFormLayout(box);
        summary->setContentsMargins(14, 10, 14, 10);
        summary->setHorizontalSpacing(12);
        summary->setVerticalSpacing(6);
    }
    // A blank value shows as a dash, so a row is not mistaken for one that failed to load; other
    // values keep their spaces as typed.
    const auto shown = [](const QString &value) { return value.trimmed().isEmpty() ? QStringLiteral("-") : value; };
    // A summary left unset gives these default rows, while one set to an empty list gives none and
    // hides the box further down.
    const QList<QPair<QString, QString>> rows =
        m_words.summary.value_or(QList<QPair<QString, QString>>{{"Expense type", "New Product"},
                                                                {"Product name", m_expense.productName},
                                                                {"Quantity", m_expense.quantity},
                                                                {"Payment date", m_expense.paymentDate},
                                                                {"Address", m_expense.address},
                                                                {"Pincode", m_expense.pincode}});
    for (const auto &[label, value] : rows) {
        if (summaryLines) {
            // Label and value are joined with nothing between them, so in this mode the label
            // brings its own separator: "Quantity: " and "3" give "Quantity: 3".
            QLabel *said = line(label + shown(value), box, Tokens::Type::label);
            said->setObjectName(QStringLiteral("expenseSummaryLine"));
            // A QLabel otherwise detects rich text by itself, and a value that looks like markup
            // would be rendered instead of shown as typed.
            said->setTextFormat(Qt::PlainText);
            summaryLines->addWidget(said);
        } else {
            summary->addRow(line(label, box, Tokens::Type::caption, Tokens::mutedText),
                            line(shown(value), box, Tokens::Type::label));
        }
    }
    v->addWidget(box);
    box->setVisible(!rows.isEmpty());
    if (!m_words.note.isEmpty())
        v->addWidget(line(m_words.note, page, Tokens::Type::bodySmall, Tokens::warning));

    m_form = new RecordFormView(m_words.form, Tokens::Records::blue, page);
    // What the entry proposes (the supplier as payee) starts the fields.
    const QList<QPair<QString, QString>> proposed{{"product_name", m_expense.productName},
                                                  {"product_quantity", m_expense.quantity},
                                                  {"payment_date_product", m_expense.paymentDate},
                                                  {"property_address_product", m_expense.address},
                                                  {"payee_name_product", m_expense.payee},
                                                  {"total_amount_product", m_expense.total},
                                                  {"payment_method_product", m_expense.method}};
    // A form may leave out some of these fields, so unknown keys are skipped, and an empty
    // proposal leaves the field as it started. This runs before `edited` is connected, so filling
    // in does not count as the user's typing.
    for (const auto &[key, value] : proposed)
        if (m_words.form.field(key) && !value.isEmpty())
            m_form->setValue(key, value);
    // A field's own check said under it, in room kept from the start.
    if (checksUnderFields())
        for (const RecordField &def : m_words.form.fields())
            if (FormField *field = def.required ? m_form->field(def.key) : nullptr)
                field->reserveErrorRoom(def.missing);
    // The message over the buttons keeps its room, so Yes stays where it was
    // aimed at; a dialog that says there only what its save answers, and
    // closes to send, has nothing to say there.
    m_error = new MessageLine(checksUnderFields() && m_words.sendsAfterClosing ? 0 : 1, page);
    Theme::setText(m_error, Tokens::Type::bodySmall, Tokens::error);
    m_error->setObjectName(QStringLiteral("expenseError"));
    for (const QString &words : std::as_const(m_words.lostWords))
        m_error->keepRoomFor(words);
    // A check's words go once the field they name is mended (under a field:
    // at any change); a refusal's stay until the next save.
    connect(m_form, &RecordFormView::edited, this, [this] {
        if (m_saving || !m_checkSaid)
            return;
        if (checksUnderFields()) {
            m_checkSaid = false;
            for (const RecordField &def : m_words.form.fields())
                if (FormField *field = m_form->field(def.key))
                    field->setError({});
        } else if (checkMessage() != m_error->text()) {
            // Say the payee's message is shown and the user fills that field while the total is
            // still missing: the check now gives other words, so the line is cleared. The total's
            // message is held back until the next save.
            m_checkSaid = false;
            setError({});
        }
    });
    v->addWidget(m_form);
    v->addWidget(m_error);
    // Lives as long as the form, so a send that got no answer is still remembered when the user
    // saves again.
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("expense"), QStringLiteral("the expenses")), this);
    v->addWidget(m_unanswered->note());
    v->addSpacing(4);
    auto *buttons = new QHBoxLayout;
    m_cancel = new QPushButton(m_words.cancel, page);
    m_cancel->setObjectName(QStringLiteral("expenseCancel"));
    m_cancel->setProperty("kind", "text");
    m_saveButton = new QPushButton(m_words.save, page);
    m_saveButton->setObjectName(QStringLiteral("saveExpense"));
    m_saveButton->setProperty("kind", "primary");
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeGlassDialog(this, false); });
    // The returned task is dropped here and the coroutine carries on by itself, which is why
    // saveExpense has to check after each wait that the form still exists.
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveExpense(); });
    m_saveRing = new ButtonRing(m_saveButton, 16, Qt::white, ButtonRing::Place::Icon);
    m_saveRing->setObjectName(QStringLiteral("saveExpenseRing"));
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

QLineEdit *ProductExpenseForm::payeeField() const
{
    // The cast is unchecked: a form that defines this key must make it a text field. A form
    // without the key gives null, and callers must expect that.
    auto *field = static_cast<TextField *>(m_form->field(QStringLiteral("payee_name_product")));
    return field ? field->lineEdit() : nullptr;
}

QLineEdit *ProductExpenseForm::totalField() const
{
    // Same rule as for the payee: the money field has to be a TextField, and null means the form
    // has no total.
    auto *field = static_cast<TextField *>(m_form->field(QStringLiteral("total_amount_product")));
    return field ? field->lineEdit() : nullptr;
}

ChoiceField *ProductExpenseForm::methodField() const
{
    // Null when the form has no such key; otherwise the field must be a choice.
    return static_cast<ChoiceField *>(m_form->field(QStringLiteral("payment_method_product")));
}

QString ProductExpenseForm::wordsText() const
{
    // Empty when the form has no field for the words.
    return m_form->values().value(QStringLiteral("amount_in_words_product"));
}

QString ProductExpenseForm::errorText() const
{
    // The message line wins over the fields, so a refused save is reported before a field's own
    // problem. Without checks under the fields, the line is the whole answer, even when empty.
    if (!m_error->message().isEmpty() || !checksUnderFields())
        return m_error->message();
    for (const RecordField &def : m_words.form.fields())
        if (const FormField *field = m_form->field(def.key); field && !field->error().isEmpty())
            return field->error();
    return {};
}

bool ProductExpenseForm::checksUnderFields() const
{
    // A custom check gives one message for the whole form and names no field, so having one moves
    // the checks to the message line even if the form asks for errors under its fields.
    return m_words.form.errorsUnderFields && !m_words.check;
}

QString ProductExpenseForm::checkMessage() const
{
    // An empty text means the form may be saved; a custom check replaces the form's own test for
    // missing fields and has to cover those itself.
    return m_words.check ? m_words.check(m_form->values()) : m_form->missingMessage();
}

void ProductExpenseForm::setError(const QString &text)
{
    m_error->setMessage(text);
}

void ProductExpenseForm::setSaving(bool saving)
{
    // The flag and the widgets change together. The flag stops a second save and keeps the edit
    // handler from touching the message; the disabled widgets keep the values, Cancel and Save
    // still until the answer is in.
    m_saving = saving;
    for (QWidget *w : std::initializer_list<QWidget *>{m_form, m_cancel, m_saveButton})
        w->setEnabled(!saving);
    m_saveButton->setText(saving ? m_words.saving : m_words.save);
    m_saveRing->setRunning(saving);
}

// Runs straight through to the first wait, so a failed check or a hand-over by signal finishes
// within the click itself.
QCoro::Task<> ProductExpenseForm::saveExpense()
{
    if (m_saving)
        co_return;
    // The fields' own checks, in their order.
    if (checksUnderFields()) {
        if (!m_form->showFieldProblems()) {
            m_checkSaid = true;
            co_return;
        }
    } else if (const QString missing = checkMessage(); !missing.isEmpty()) {
        // m_checkSaid records that these words came from a check, which allows a later edit to
        // clear them.
        setError(missing);
        m_checkSaid = true;
        co_return;
    }
    // From here on a message comes from the save; with the flag off, editing leaves it in place.
    m_checkSaid = false;
    if (m_words.sendsAfterClosing) {
        // The values go out before the dialog closes, as the form may not outlast the closing.
        emit answered(m_form->valuesToSend());
        closeGlassDialog(this, true);
        co_return;
    }
    // The form can be destroyed during either wait below. This pointer then turns null, and
    // members may be touched only after it has been tested.
    QPointer<ProductExpenseForm> self(this);
    const bool go = co_await m_unanswered->mayGo(this);
    // m_saving is tested again because it is not set until after this wait: two clicks may both be
    // waiting here, and the second to resume must stop.
    if (!self || !go || m_saving)
        co_return;
    setSaving(true);
    setError({});
    // The values are read after the wait, with the form already disabled, so edits made in the
    // meantime are included.
    const Sent sent = co_await m_save(m_form->valuesToSend());
    if (!self)
        co_return;
    // An empty problem is the only sign of success, so a save callback must give a text for every
    // failure. The saving state stays on while the dialog closes, which keeps another save from
    // starting.
    if (sent.problem.isEmpty()) {
        closeGlassDialog(this, true);
        co_return;
    }
    // Once set, the mark survives a later refusal: if the first send got no answer and the second
    // is refused, the first may still have been recorded.
    m_unanswered->setUnanswered(sent.unanswered || m_unanswered->isUnanswered());
    setSaving(false);
    // Set after the form is enabled again, and kept through edits until the next save passes its
    // checks.
    setError(sent.problem);
}

#include "moc_product_expense.cpp"
