/*
 * Runs the student fee receipt page: the form is filled in while a preview follows, then the
 * receipt is saved and can be downloaded, e-mailed or shared. Edits enter through fieldEdited(),
 * which updates the fields that depend on them, and refresh() then brings the preview, buttons and
 * total field in line with the state. Until a save succeeds, documents are made from the fields;
 * afterwards they come from a kept copy, until a reset drops it. Server calls are coroutines run
 * through m_calls in named slots, so the page may have changed by the time they resume. The
 * receipt id that a save returns is what opens up sharing.
 */
#include "fee_receipt_screen.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "fee_calls.h"
#include "ui/fees/fee_popup.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/receipt_preview.h"
#include "ui/records/record_session.h"
#include "ui/shell/company_logo.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

const QString kDefaultBatch = QStringLiteral("09:00 AM - 05:00 PM");
const QString kNoFee = QStringLiteral("No Fee");
// setDefaultValues() writes the same text as a literal, so the two have to change together;
// otherwise the default category would not count as the regular one.
const QString kRegular = QStringLiteral("Regular Fee");

QList<RecordChoice> choices(const QStringList &values)
{
    QList<RecordChoice> out;
    for (const QString &v : values)
        out.append({v, v, {}});
    return out;
}

QList<RecordChoice> months()
{
    QList<RecordChoice> out;
    for (int m = 1; m <= 12; ++m) {
        // setDefaultValues() pads the current month in the same way. Without the zero, "7" would
        // not equal the choice value "07".
        const QString value = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        out.append({value, FeeReceipt::monthName(value), {}});
    }
    return out;
}

RecordField field(const char *key, const char *label, RecordFieldKind kind = RecordFieldKind::Text, bool required = false,
                  const char *hint = "")
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    // The amount labels contain the rupee sign, which would be garbled if read as Latin-1. The
    // keys are plain ASCII.
    f.label = QString::fromUtf8(label);
    f.kind = kind;
    f.required = required;
    f.hint = QString::fromUtf8(hint);
    return f;
}

// Choices are required unless the caller says otherwise, the reverse of plain fields. The GST
// question passes false.
RecordField choice(const char *key, const char *label, QList<RecordChoice> entries, bool required = true)
{
    RecordField f = field(key, label, RecordFieldKind::Choice, required);
    f.choices = std::move(entries);
    return f;
}

// Results worked out by the code and never typed. setFrozen() checks this list too, so unfreezing
// the form does not open them for typing.
const QStringList kReadOnly{"gst_amount", "remaining_balance"};

QString prefillText(const QVariantMap &map, const char *key) { return map.value(QString::fromLatin1(key)).toString(); }

} // namespace

// build() has to come before setDefaultValues(), which writes into the grids that build() creates.
// Account details and prefill wait until the page is first shown.
StudentFeesCreate::StudentFeesCreate(QVariantMap prefill, QWidget *parent)
    : QWidget(parent), m_prefill(std::move(prefill)), m_calls(this, FeeCalls::receiptFormTexts())
{
    setObjectName(QStringLiteral("StudentFeesCreate"));
    m_receiptDate = Clock::now().date();
    build();
    setDefaultValues();
    // An image may arrive after the preview was drawn, so a change in the store draws it again.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { refresh(); });
}

StudentFeesCreate::~StudentFeesCreate() = default;

void StudentFeesCreate::build()
{
    ReceiptFormFrame form(this, QStringLiteral("Student Fee Receipt Generator"), MaterialIcon(0xe8b0),
                          QStringLiteral("Fill Receipt Details"));
    // The returned task is not awaited. A QCoro::Task starts at once and goes on running after its
    // handle is dropped.
    connect(form.frame(), &FormPageFrame::firstShown, this, [this] { initializeData(); });
    m_stack = form.stack();
    m_preview = form.preview();
    m_preview->setObjectName(QStringLiteral("receiptPreview"));
    const auto card = [&](const QString &title, const QList<RecordField> &fields) { return form.addCard(title, fields); };
    card(QStringLiteral("Student Details"),
         {field("student_name", "Student Name", RecordFieldKind::Text, true), field("roll_number", "Roll Number"),
          field("email", "Email", RecordFieldKind::Email), field("contact", "Contact Number", RecordFieldKind::Phone, true),
          field("parent_name", "Parent Name", RecordFieldKind::Text, true),
          field("course_name", "Course Name", RecordFieldKind::Text, true),
          field("batch_time", "Batch Time", RecordFieldKind::Text, false, "e.g., 09:00 AM - 05:00 PM")});
    auto *gstGrid = card(QStringLiteral("GST Details"), {choice("gst_included", "Include GST", choices({"Yes", "No"}), false)});
    // Held as a group of its own, so refresh() can hide these three fields while the question
    // above them stays visible.
    m_gstFields = form.addToCard(gstGrid, {field("base_amount", "Base Amount (₹)", RecordFieldKind::Money, false, "GST is calculated on this amount"),
                                           field("gst_percentage", "GST Percentage (%)", RecordFieldKind::Number, false, "Enter GST percentage"),
                                           field("gst_amount", "GST Amount (₹)", RecordFieldKind::Money, false, "Calculated automatically")});
    // This card has to stay the last one, because refresh() looks for total_amount in the last
    // grid.
    card(QStringLiteral("Fee Details"),
         {choice("payment_method", "Payment Method", choices({"Cash", "Online", "Cheque"})),
          choice("fee_type", "Fee Type", choices({"Monthly Fee", "EMI", "Yearly", kNoFee})),
          choice("month", "Month", months()),
          choice("fee_category", "Fee Category",
                 choices({kRegular, "Late Fine", "Registration Fee", "Maintenance Fee", "Enrollment Fee", "Book/Exam Fee"})),
          field("total_amount", "Total Amount (₹)", RecordFieldKind::Money, true),
          field("amount_paid", "Amount Paid (₹)", RecordFieldKind::Money, true),
          field("remaining_balance", "Remaining Balance (₹)", RecordFieldKind::Money, false, "Auto-calculated"),
          field("collected_by", "Collected By", RecordFieldKind::Text, true)});
    m_grids = form.grids();
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields()) {
            if (auto *text = qobject_cast<TextField *>(f); text && text->lineEdit() && kReadOnly.contains(f->key()))
                text->lineEdit()->setReadOnly(true);
            // The key is captured by value, as the loop's variables are gone by the time an edit
            // arrives. One handler for all fields keeps the rules between them in one place.
            const QString key = f->key();
            connect(f, &FormField::edited, this, [this, key] { fieldEdited(key); });
        }

    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("SAVE RECEIPT"));
    m_save->setObjectName(QStringLiteral("saveReceipt"));
    m_save->setProperty("kind", "primary");
    m_save->setIcon(Icons::icon(MaterialIcon(0xe161), Qt::white, 18));
    m_reset = new QPushButton(QStringLiteral("RESET"));
    m_reset->setObjectName(QStringLiteral("resetReceipt"));
    Theme::setStyleRole(m_reset, QStringLiteral("outlineButton"));
    m_reset->setMinimumHeight(40);
    m_reset->setIcon(Icons::icon(Icons::refresh, Tokens::textStrong, 18));
    buttons->addWidget(m_save, 1);
    buttons->addWidget(m_reset, 1);
    form.column()->addLayout(buttons);
    m_savedNote = new QLabel(QStringLiteral("✓ Receipt has been saved. Use Reset to create a new receipt."));
    Theme::setText(m_savedNote, Tokens::Type::bodySmall, Tokens::success);
    m_savedNote->hide();
    form.column()->addWidget(m_savedNote);
    m_share = new QPushButton(QStringLiteral("SHARE RECEIPT"));
    m_share->setObjectName(QStringLiteral("shareReceipt"));
    m_share->setProperty("kind", "primary");
    m_share->setIcon(Icons::icon(Icons::share, Qt::white, 18));
    form.column()->addWidget(m_share);
    form.column()->addStretch();
    connect(m_save, &QPushButton::clicked, this, [this] { saveReceipt(); });
    connect(m_reset, &QPushButton::clicked, this, &StudentFeesCreate::resetForm);
    connect(m_share, &QPushButton::clicked, this, &StudentFeesCreate::showSharePopup);

    form.finish();
    // refresh() touches the stack, preview, buttons and note, so it can run only once all of them
    // exist.
    refresh();
}

// The GST answer comes from m_gstIncluded and not from its field, so calculations use the answer
// that has been acted on.
QString StudentFeesCreate::value(const QString &key) const
{
    if (key == QLatin1String("gst_included"))
        return m_gstIncluded;
    return FormFields::value(m_grids, key);
}

// Sets a field from code and runs the same follow-up as an edit by the user. The GST answer takes
// its own path because onGstIncludedChanged() writes that field itself.
void StudentFeesCreate::setValue(const QString &key, const QString &value)
{
    if (key == QLatin1String("gst_included")) {
        onGstIncludedChanged(value);
        return;
    }
    FormFields::setValue(m_grids, key, value);
    fieldEdited(key);
}

void StudentFeesCreate::setDefaultValues()
{
    FormFields::setValue(m_grids, QStringLiteral("month"), QStringLiteral("%1").arg(Clock::now().date().month(), 2, 10, QLatin1Char('0')));
    FormFields::setValue(m_grids, QStringLiteral("batch_time"), kDefaultBatch);
    FormFields::setValue(m_grids, QStringLiteral("gst_included"), m_gstIncluded);
    // These three are filled in only when empty, unlike the month, batch time and GST answer
    // above. resetForm() does not clear the payment method, so the last one used survives a reset.
    for (const auto &[key, v] : {std::pair{"payment_method", "Cash"}, {"fee_type", "Monthly Fee"}, {"fee_category", "Regular Fee"}})
        if (FormFields::value(m_grids, QString::fromLatin1(key)).isEmpty())
            FormFields::setValue(m_grids, QString::fromLatin1(key), QString::fromLatin1(v));
    m_receiptDate = Clock::now().date();
}

QCoro::Task<> StudentFeesCreate::initializeData()
{
    const auto watch = m_calls.watch();
    const SignedInUser user = UserDataStore::signedInUser();
    // Without a signed-in user the coroutine ends before m_loading is cleared, so refresh() keeps
    // the stack on page 0.
    if (user.userId.isEmpty()) {
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
        co_return;
    }
    // The account's own details; what it lacks stays empty.
    const ReceiptAccount::Loaded account = ReceiptAccount::load(user.email, user.selectedTemplate);
    m_business = account.business;
    m_logoPath = account.logoPath;
    if (!watch)
        co_return;
    // Prefill goes in while the loading page is still up, so the form appears already filled.
    applyPrefill();
    m_loading = false;
    refresh();
}

void StudentFeesCreate::applyPrefill()
{
    // No prefill leaves the defaults alone. With one, the six details below are overwritten even
    // if the map lacks them, while batch time and total change only when it has a value.
    if (m_prefill.isEmpty())
        return;
    for (const char *key : {"student_name", "roll_number", "contact", "email", "parent_name", "course_name"})
        FormFields::setValue(m_grids, QString::fromLatin1(key), prefillText(m_prefill, key));
    if (const QString batch = prefillText(m_prefill, "batch_time"); !batch.isEmpty())
        FormFields::setValue(m_grids, QStringLiteral("batch_time"), batch);
    // The word "null" stands for a missing fee and must not land in the amount field.
    if (const QString fee = prefillText(m_prefill, "fee_amount"); !fee.isEmpty() && fee != QLatin1String("null"))
        FormFields::setValue(m_grids, QStringLiteral("total_amount"), fee);
    // Runs the total's follow-up once, after all details are in, so that base, GST and balance
    // agree with the fee. It runs even when no fee was given.
    fieldEdited(QStringLiteral("total_amount"));
}

void StudentFeesCreate::fieldEdited(const QString &key)
{
    if (key == QLatin1String("total_amount")) {
        // Until a base is typed, it mirrors the total: typing 1200 makes the base 1200 as well,
        // ready for a later "Yes" to GST.
        if (!m_baseEdited)
            FormFields::setValue(m_grids, QStringLiteral("base_amount"), value(QStringLiteral("total_amount")));
        calculateGst();
    } else if (key == QLatin1String("amount_paid")) {
        calculateBalance();
    } else if (key == QLatin1String("base_amount")) {
        m_baseEdited = true;
        calculateGst();
    } else if (key == QLatin1String("gst_percentage")) {
        calculateGst();
    } else if (key == QLatin1String("gst_included")) {
        // This branch and the category branch return early because their handlers do their own
        // redrawing.
        onGstIncludedChanged(FormFields::value(m_grids, key));
        return;
    } else if (key == QLatin1String("fee_category")) {
        onFeeCategoryChanged(FormFields::value(m_grids, key));
        return;
    } else if (key == QLatin1String("fee_type")) {
        // A type chosen by hand is no longer a forced one, so a return to the regular category
        // leaves it in place.
        m_feeTypeForced = false;
    }
    refresh();
}

// GST amount and remaining balance are left out, because they are worked out from this receipt and
// are not input to it. GST follows m_gstIncluded, the date m_receiptDate.
FeeReceipt StudentFeesCreate::fromFields() const
{
    FeeReceipt r;
    r.studentName = value(QStringLiteral("student_name"));
    r.rollNumber = value(QStringLiteral("roll_number"));
    r.email = value(QStringLiteral("email"));
    r.contact = value(QStringLiteral("contact"));
    r.parentName = value(QStringLiteral("parent_name"));
    r.courseName = value(QStringLiteral("course_name"));
    r.batchTime = value(QStringLiteral("batch_time"));
    r.paymentMethod = value(QStringLiteral("payment_method"));
    r.feeType = value(QStringLiteral("fee_type"));
    r.feeCategory = value(QStringLiteral("fee_category"));
    r.month = value(QStringLiteral("month"));
    r.gstIncluded = m_gstIncluded == QLatin1String("Yes");
    r.totalText = value(QStringLiteral("total_amount"));
    r.paidText = value(QStringLiteral("amount_paid"));
    r.baseText = value(QStringLiteral("base_amount"));
    r.gstPercentText = value(QStringLiteral("gst_percentage"));
    r.collectedBy = value(QStringLiteral("collected_by"));
    r.receiptDate = m_receiptDate;
    return r;
}

// Once saved, the kept copy wins over the fields, so preview, PDF and e-mail address stay those of
// the receipt that was sent.
FeeReceipt StudentFeesCreate::receipt() const { return m_saved ? *m_saved : fromFields(); }

ReceiptDocument StudentFeesCreate::document() const
{
    return receipt().document(ReceiptAccount::Loaded{m_business, m_logoPath}.withLogo());
}

QByteArray StudentFeesCreate::pdfBytes() const { return ReceiptOutput::pdf(document()); }

// With GST, a base of 1000 at 18 percent puts 180 in the GST field and 1180 in the total. The
// balance comes last because it reads the fields again and needs the new total. Without GST the
// typed total is left alone.
void StudentFeesCreate::calculateGst()
{
    const FeeReceipt r = fromFields();
    FormFields::setValue(m_grids, QStringLiteral("gst_amount"), r.gstText());
    if (r.gstIncluded)
        FormFields::setValue(m_grids, QStringLiteral("total_amount"), r.totalFieldText());
    calculateBalance();
}

void StudentFeesCreate::calculateBalance()
{
    FormFields::setValue(m_grids, QStringLiteral("remaining_balance"), fromFields().balanceText());
    refresh();
}

void StudentFeesCreate::onGstIncludedChanged(const QString &choice)
{
    // The field is written before the comparison because setValue() gets here without having
    // touched it. An answer equal to the current one then stops, since a second "Yes" would copy a
    // total that already includes GST into the base.
    FormFields::setValue(m_grids, QStringLiteral("gst_included"), choice);
    if (choice == m_gstIncluded)
        return;
    m_gstIncluded = choice;
    if (choice == QLatin1String("Yes")) {
        // The total so far becomes the base to which GST is added, replacing any base typed
        // earlier.
        FormFields::setValue(m_grids, QStringLiteral("base_amount"), value(QStringLiteral("total_amount")));
        m_baseEdited = false;
    } else {
        // Undoes the GST: a total of 1180 on a base of 1000 becomes 1000 again. A blank base must
        // not wipe the total.
        if (const QString base = value(QStringLiteral("base_amount")); !base.trimmed().isEmpty())
            FormFields::setValue(m_grids, QStringLiteral("total_amount"), base);
        // Cleared so that an old percentage does not come back with the next "Yes".
        FormFields::setValue(m_grids, QStringLiteral("gst_percentage"), QString());
    }
    calculateGst();
}

// A category other than the regular one forces the type to "No Fee" and remembers the one it
// replaced. Choosing EMI, then Late Fine, then Regular Fee brings EMI back, unless a type was
// picked by hand in between.
void StudentFeesCreate::onFeeCategoryChanged(const QString &category)
{
    const QString type = value(QStringLiteral("fee_type"));
    if (category == kRegular) {
        if (m_feeTypeForced)
            FormFields::setValue(m_grids, QStringLiteral("fee_type"), m_savedFeeType);
        m_feeTypeForced = false;
    } else {
        // When two special categories follow each other the type is already "No Fee"; saving that
        // would lose the type to restore.
        if (type != kNoFee)
            m_savedFeeType = type;
        FormFields::setValue(m_grids, QStringLiteral("fee_type"), kNoFee);
        m_feeTypeForced = true;
    }
    refresh();
}

// Derives what is shown from the current state, so it can be called any number of times. Code that
// changes m_gstIncluded, m_loading, m_saved or m_receiptId has to call it afterwards.
void StudentFeesCreate::refresh()
{
    const bool gst = m_gstIncluded == QLatin1String("Yes");
    m_gstFields->setVisible(gst);
    // With GST the total is a result, so typing in it is blocked; after a save it is locked in
    // either case.
    if (auto *total = qobject_cast<TextField *>(m_grids.last()->field(QStringLiteral("total_amount"))); total && total->lineEdit()) {
        total->lineEdit()->setReadOnly(gst || isSaved());
        total->lineEdit()->setPlaceholderText(gst ? QStringLiteral("Base + GST") : QString());
    }
    m_preview->setDocument(document());
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    m_save->setText(isSaved() ? QStringLiteral("RECEIPT ALREADY SAVED") : QStringLiteral("SAVE RECEIPT"));
    // The busy check keeps the button off if a redraw happens while the save request is still
    // running.
    m_save->setEnabled(!isSaved() && !m_calls.isBusy(QStringLiteral("save")));
    // Sharing depends on the receipt id and not on the saved state, since the e-mail request
    // refers to the receipt by that id.
    m_share->setEnabled(!m_receiptId.isEmpty());
    m_savedNote->setVisible(isSaved());
}

// Text fields turn read-only instead of disabled, so saved details can still be selected and
// copied. refresh() should follow, because unfreezing also opens the total, and only refresh()
// knows whether GST locks it.
void StudentFeesCreate::setFrozen(bool frozen)
{
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields()) {
            if (auto *text = qobject_cast<TextField *>(f); text && text->lineEdit())
                text->lineEdit()->setReadOnly(frozen || kReadOnly.contains(f->key()));
            else
                f->setEnabled(!frozen);
        }
}

void StudentFeesCreate::resetForm()
{
    for (const char *key : {"student_name", "roll_number", "email", "contact", "parent_name", "course_name", "total_amount",
                            "amount_paid", "remaining_balance", "collected_by", "gst_percentage", "gst_amount", "base_amount"})
        FormFields::setValue(m_grids, QString::fromLatin1(key), QString());
    // Both flags are dropped, so the base follows the total again and no earlier fee type is
    // restored onto the new receipt.
    m_baseEdited = false;
    m_feeTypeForced = false;
    FormFields::setValue(m_grids, QStringLiteral("fee_type"), QStringLiteral("Monthly Fee"));
    FormFields::setValue(m_grids, QStringLiteral("fee_category"), kRegular);
    // Has to come before setDefaultValues(), which copies this member into the field.
    m_gstIncluded = QStringLiteral("No");
    // Without the kept copy, receipt() reads the fields again; without the id, sharing is switched
    // off until the next save.
    m_saved.reset();
    m_receiptId.clear();
    setFrozen(false);
    setDefaultValues();
    refresh();
    RecordSession::showSuccess(this, QStringLiteral("Form reset successfully. You can create a new receipt."));
}

QCoro::Task<> StudentFeesCreate::saveReceipt()
{
    if (isSaved()) {
        RecordSession::showError(this, QStringLiteral("Receipt already saved. Please use Reset button to create a new receipt."));
        co_return;
    }
    // A second request while one is running ends quietly, so one receipt is not sent twice.
    if (m_calls.isBusy(QStringLiteral("save")))
        co_return;
    // One snapshot is checked, drawn, sent and kept. Edits made while the request is under way
    // therefore cannot make the kept copy differ from what was sent.
    const FeeReceipt r = fromFields();
    if (const QString problem = r.problem(); !problem.isEmpty()) {
        RecordSession::showError(this, problem);
        co_return;
    }
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired"));
    if (!who)
        co_return;
    // The picture saved with the receipt is the preview's, at twice its size.
    const QByteArray png = ReceiptOutput::png(r.document(ReceiptAccount::Loaded{m_business, m_logoPath}.withLogo()), m_preview->width() > 0 ? m_preview->width() : 600, 2);
    // The picture is as wide as the preview, or 600 when the preview has no width yet. An empty
    // result stops the save before anything is sent.
    if (png.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Failed to capture receipt image"));
        co_return;
    }
    CallInput input;
    for (const auto &[k, v] : r.saveFields(who->userId, m_business.templateId))
        input.add(k, v);
    // The picture travels as a data URL inside a text field. Base64 makes it a third larger, so
    // 300 KB becomes about 400 KB.
    input.add(QStringLiteral("image_data"), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    CallOptions options;
    options.slot = QStringLiteral("save");
    options.busy = {m_save, m_reset};
    m_save->setEnabled(false);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::saveReceipt, input, options);
    // A dropped call ends here without touching the page's state.
    if (outcome.dropped)
        co_return;
    // After a failure m_saved and the id stay as they were and the fields stay editable, so the
    // user can try again; refresh() sets the save button anew.
    if (!outcome) {
        refresh();
        co_return;
    }
    // The id has to be stored before refresh() and showSharePopup(): the first enables the share
    // button by it, and the second returns at once when it is empty.
    m_receiptId = JsonRead::text(*outcome.value, QStringLiteral("receipt_id"));
    // From here on the saved receipt is what every document shows.
    m_saved = r;
    // Freezing comes before refresh(), which then has the last word on the total field.
    setFrozen(true);
    refresh();
    RecordSession::showSuccess(this, QStringLiteral("Receipt saved successfully!"));
    showSharePopup();
}

void StudentFeesCreate::showSharePopup()
{
    if (m_receiptId.isEmpty())
        return;
    auto *popup = new FeePopup(this, QStringLiteral("Share Receipt"));
    popup->addText(QStringLiteral("Download Receipt, Email Receipt or Share"));
    auto *row = new QHBoxLayout;
    // Builds one choice in the row, with its icon in the colour of the receipt's template. These
    // buttons go into the popup's body; only "Close" sits in its button row.
    const auto option = [&](const QString &text, MaterialIcon icon, std::function<void()> action) {
        auto *b = new QPushButton(text);
        b->setObjectName(text);
        b->setIcon(Icons::icon(icon, ReceiptTemplates::colors(m_business.templateId).primary, 20));
        Theme::setStyleRole(b, QStringLiteral("outlineButton"));
        b->setMinimumHeight(40);
        // The popup is the connection's context, so the click handler goes away with it. It is
        // finished before the action runs, because shareViaEmail() opens a popup of its own.
        connect(b, &QPushButton::clicked, popup, [popup, action = std::move(action)] {
            popup->finish();
            action();
        });
        row->addWidget(b);
    };
    option(QStringLiteral("Download Receipt"), MaterialIcon(0xf090), [this] { downloadReceipt(); });
    option(QStringLiteral("Email Receipt"), Icons::email, [this] { shareViaEmail(); });
    option(QStringLiteral("Share"), Icons::share, [this] { shareReceiptPdf(); });
    popup->body()->addLayout(row);
    popup->addButton(QStringLiteral("Close"), {});
    popup->present();
}

QCoro::Task<> StudentFeesCreate::downloadReceipt()
{
    // Taken before the wait, so that afterwards the code can tell whether the page may still be
    // used.
    const auto watch = m_calls.watch();
    const FeeReceipt r = receipt();
    DocumentFiles::SaveRequest request;
    request.bytes = pdfBytes();
    // The time in milliseconds keeps repeated downloads for one student apart, and safeName() is
    // applied because the name was typed freely.
    request.fileName = QStringLiteral("FeeReceipt_%1_%2.pdf").arg(DocumentFiles::safeName(r.studentName)).arg(Clock::nowMs());
    request.title = QStringLiteral("Save fee receipt");
    request.extension = QStringLiteral("pdf");
    request.mimeType = QStringLiteral("application/pdf");
    request.subject = QStringLiteral("Fee Receipt - ") + r.studentName;
    request.text = QStringLiteral("Fee receipt for ") + r.studentName;
    // Checked before the save is started, so no empty file is offered to the user.
    if (request.bytes.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Error downloading receipt: the PDF could not be made"));
        co_return;
    }
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    // The user may take a while to choose a place, and the page can close in the meantime; no
    // message is shown then.
    if (!watch)
        co_return;
    tellSavedReceipt(this, saved);
}

QCoro::Task<> StudentFeesCreate::shareReceiptPdf()
{
    const FeeReceipt r = receipt();
    const QByteArray pdf = pdfBytes();
    ShareService::Outcome out;
    // An empty PDF is turned into the same kind of outcome as a failed share, so the report below
    // handles both.
    if (pdf.isEmpty())
        out.error = QStringLiteral("the PDF could not be made");
    else
        out = DocumentFiles::share(pdf, QStringLiteral("FeeReceipt_%1_%2.pdf").arg(DocumentFiles::safeName(r.studentName)).arg(Clock::nowMs()),
                                   {{}, QStringLiteral("application/pdf"), QStringLiteral("Fee Receipt - ") + r.studentName,
                                    QStringLiteral("Fee receipt for ") + r.studentName});
    // A success is mentioned only when files were written, with the first path named. Other
    // successful shares end without a message.
    if (!out)
        RecordSession::showError(this, QStringLiteral("Error sharing receipt: ") + out.error);
    else if (!out.savedPaths.isEmpty())
        RecordSession::showSuccess(this, QStringLiteral("Saved to ") + out.savedPaths.first());
    // Nothing is awaited here; this statement is what makes the function a coroutine, as its
    // return type requires.
    co_return;
}

QCoro::Task<> StudentFeesCreate::shareViaEmail()
{
    // After a save the address comes from the kept copy. It is trimmed, so one made of spaces
    // counts as missing.
    const QString email = receipt().email.trimmed();
    if (email.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Email is required for email sharing"));
        co_return;
    }
    if (m_receiptId.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please save the receipt first"));
        co_return;
    }
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired"));
    if (!who)
        co_return;
    // Passing false means the user cannot dismiss this popup, so the code has to finish it. The
    // QPointer turns null if the popup is destroyed during the request.
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Sending Email..."), false);
    wait->addText(QStringLiteral("Please wait while we send the receipt to ") + email);
    wait->present();
    // Starts from the form's texts and replaces the five that should speak of e-mail; the rest
    // stay as they are for saving.
    FailureTexts texts = FeeCalls::receiptFormTexts();
    texts.refusedPrefix = QStringLiteral("Failed to send email: ");
    texts.statusFormat = QStringLiteral("HTTP Error: %1. Please try again.");
    texts.timeout = QStringLiteral("Email request timeout. Please try again.");
    texts.networkPrefix = QStringLiteral("Error sending email: ");
    texts.unreadablePrefix = QStringLiteral("Error sending email: ");
    CallOptions options;
    // A slot apart from "save", so an e-mail under way does not make the save button look busy.
    options.slot = QStringLiteral("email");
    options.texts = texts;
    CallInput input;
    // Only the user and receipt ids are sent. The address is not part of the request and is used
    // here just for the messages.
    input.add(QStringLiteral("user_id"), who->userId).add(QStringLiteral("receipt_id"), m_receiptId);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::emailReceipt, input, options);
    // Finished before the outcome is looked at; otherwise a failed or dropped call would leave the
    // waiting popup on screen.
    if (wait)
        wait->finish();
    if (outcome.dropped || !outcome)
        co_return;
    auto *done = new FeePopup(this, QStringLiteral("Email Sent!"));
    done->addText(QStringLiteral("Receipt has been sent successfully to:"));
    // Shows the address named in the reply, with the receipt's own address as the fallback.
    done->addText(JsonRead::text(*outcome.value, QStringLiteral("email"), email), true);
    done->addButton(QStringLiteral("Done"), {}, true);
    done->present();
}

#include "moc_fee_receipt_screen.cpp"
