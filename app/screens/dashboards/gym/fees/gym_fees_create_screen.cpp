/*
 * Builds a gym receipt form with a live preview above it, and saves, downloads and shares the
 * result. An edit runs calculateTotals(), which writes the derived amounts back into the form and
 * calls refresh() to redraw the preview. Until a save succeeds, documents are drawn from the
 * fields; afterwards they come from the kept copy in m_saved, and the fields are frozen until
 * resetForm(). The id returned by the save, m_receiptId, is what the e-mail and WhatsApp calls
 * send, so both refuse to run before it exists.
 */
#include "gym_fees_create_screen.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "documents/whatsapp_link.h"
#include "gym_fee_calls.h"
#include "platform/url_launcher.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/fees/fee_popup.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/receipt_preview.h"
#include "ui/records/record_session.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Used for a blank form and for a prefilled member who has no workout time.
const QString kDefaultTime = QStringLiteral("09:00");
// Keys of the amounts the form works out itself. setFrozen() keeps them read-only even when it
// unlocks the rest.
const QStringList kComputed{"gst_amount", "total_amount", "remaining_balance"};
const QStringList kChoices{"month", "membership_type", "payment_method", "gst_included"};

// Turns the receipt's choices into the form's own type; the value is what value() is compared
// with, such as "Yes", and the label is what is offered to the user.
QList<RecordChoice> entries(const GymReceipt::Choices &list)
{
    QList<RecordChoice> out;
    for (const GymReceipt::Choice &c : list)
        out.append({c.value, c.label, {}});
    return out;
}

// Starts a field from its key, which is the name value() and setValue() look it up by across the
// grids; callers chain the label and other properties on the result.
RecordField field(const char *key, RecordFieldKind kind = RecordFieldKind::Text)
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.kind = kind;
    return f;
}

// The label goes through fromUtf8, so it may hold characters outside Latin-1; the key may not,
// since field() reads it as Latin-1.
RecordField choice(const char *key, const char *label, const GymReceipt::Choices &list)
{
    return field(key, RecordFieldKind::Choice).as(QString::fromUtf8(label)).offering(entries(list));
}

// An absent key gives an empty string, because QVariantMap::value() then returns an invalid
// QVariant.
QString prefillText(const QVariantMap &map, const char *key) { return map.value(QString::fromLatin1(key)).toString(); }

// The member's name with every character but A-Z, a-z, 0-9, "_" and "-" made "_".
QString cleaned(const QString &name) { return DocumentFiles::safeName(name); }

} // namespace

// build() has to come first, because setDefaultValues() writes into the grids it creates. Account
// details and the member's data are not read here but in initializeData(), on the first showing.
GymFeesCreateScreen::GymFeesCreateScreen(QVariantMap memberData, QWidget *parent)
    : QWidget(parent), m_memberData(std::move(memberData)), m_calls(this, GymFeeCalls::receiptFormTexts())
{
    setObjectName(QStringLiteral("GymFeesCreateScreen"));
    build();
    setDefaultValues();
    // document() asks for the logo again on each refresh, so a change in the image store reaches
    // the preview without an edit to the form.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { refresh(); });
}

GymFeesCreateScreen::~GymFeesCreateScreen() = default;

// A blank name becomes "Member". "Asha Rao" at 1700000000000 gives
// "Gym_Receipt_Asha_Rao_1700000000000.pdf". Cleaning also turns "%" into "_", so a name cannot
// introduce a placeholder that the second arg() would fill.
QString GymFeesCreateScreen::sharedPdfName(const QString &memberName, qint64 nowMs)
{
    const QString name = cleaned(memberName.trimmed());
    return QStringLiteral("Gym_Receipt_%1_%2.pdf").arg(name.isEmpty() ? QStringLiteral("Member") : name).arg(nowMs);
}

// Unlike sharedPdfName(), this neither trims the name nor puts "Member" in place of an empty one.
QString GymFeesCreateScreen::downloadName(const QString &memberName, qint64 nowMs)
{
    return QStringLiteral("Gym_Receipt_%1_%2.pdf").arg(cleaned(memberName)).arg(nowMs);
}

// Creates the widgets and connects them, ending with a first refresh(). That call touches the
// preview, the stack, the GST grid and the buttons, so it must stay after their creation.
void GymFeesCreateScreen::build()
{
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Gym Receipt Generator"), MaterialIcon(0xeb43));
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    // Loading waits for the first showing, so constructing the screen does not by itself check the
    // session or open a session message.
    connect(frame, &FormPageFrame::firstShown, this, [this] { initializeData(); });
    // The page order matters: refresh() selects index 0 for the loading label and 1 for the form,
    // so the label must be added first.
    m_stack = new QStackedWidget;
    auto *loading = new QLabel(QStringLiteral("Loading..."));
    loading->setAlignment(Qt::AlignCenter);
    Theme::setText(loading, Tokens::Type::body, Tokens::mutedText);
    m_stack->addWidget(loading);

    ScrollingColumn column = ScrollingColumn::make(960);
    m_preview = new ReceiptPreview;
    m_preview->setObjectName(QStringLiteral("receiptPreview"));
    column.layout->addWidget(m_preview);
    auto *heading = new QLabel(QStringLiteral("Fill Receipt Details"));
    Theme::setText(heading, Tokens::Type::titleSmall, Tokens::text);
    column.layout->addWidget(heading);

    // Makes one titled card and records its grid in m_grids. A grid left out of that list would be
    // passed over by value lookups, edit connections and freezing.
    const auto card = [&](const QString &title, const QList<RecordField> &fields) {
        auto *c = new SectionCard({title});
        auto *grid = new FormGrid;
        FormFields::addAll(grid, fields);
        c->body()->addWidget(grid);
        column.layout->addWidget(c);
        m_grids << grid;
        return grid;
    };
    card(QStringLiteral("Member Details"),
         {field("member_name").as(QStringLiteral("Member Name"), 1, true),
          field("email", RecordFieldKind::Email).as(QStringLiteral("Email")),
          field("contact", RecordFieldKind::Phone).as(QStringLiteral("Contact Number"), 1, true),
          field("time").as(QStringLiteral("Time"), 1, false, QStringLiteral("HH:MM")),
          choice("month", "Month", GymReceipt::months()), field("trainer").as(QStringLiteral("Trainer Name"))});
    auto *gstGrid = card(QStringLiteral("GST Details"), {choice("gst_included", "Include GST", {{"Yes", "Yes"}, {"No", "No"}})});
    // The percentage and amount have a grid of their own so that refresh() can hide both at once
    // while "Include GST" stays visible.
    m_gstFields = new FormGrid;
    FormFields::addAll(m_gstFields,
                       {field("gst_percentage", RecordFieldKind::Number).as(QStringLiteral("GST Percentage (%)"), 1, false, QStringLiteral("Enter GST percentage")),
                        field("gst_amount", RecordFieldKind::Money).as(QStringLiteral("GST Amount (₹)"), 1, false, QStringLiteral("Calculated automatically")).locked()});
    // Placed in the layout that holds the GST choice, so these fields appear under it in the same
    // card instead of in a new one.
    gstGrid->parentWidget()->layout()->addWidget(m_gstFields);
    m_grids << m_gstFields;
    card(QStringLiteral("Payment Details"),
         {choice("membership_type", "Membership Type", GymReceipt::membershipTypes()),
          choice("payment_method", "Payment Method", GymReceipt::paymentMethods()),
          field("base_amount", RecordFieldKind::Money).as(QStringLiteral("Base Amount (₹)"), 1, true, QStringLiteral("Amount before GST")),
          field("total_amount", RecordFieldKind::Money).as(QStringLiteral("Total Amount (₹)"), 1, false, QStringLiteral("Base amount + GST amount")).locked(),
          field("amount_paid", RecordFieldKind::Money).as(QStringLiteral("Amount Paid (₹)"), 1, true),
          field("remaining_balance", RecordFieldKind::Money).as(QStringLiteral("Remaining Balance (₹)")).locked(),
          field("received_by").as(QStringLiteral("Received By"), 1, true)});
    // Runs after the last grid has joined m_grids, so edits in each of the cards reach the totals.
    // A card added below this loop would not update the preview.
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields())
            connect(f, &FormField::edited, this, [this] { calculateTotals(); });

    const auto button = [&](const char *text, const char *name, MaterialIcon icon, bool primary) {
        auto *b = new QPushButton(QString::fromLatin1(text));
        b->setObjectName(QString::fromLatin1(name));
        if (primary) {
            b->setProperty("kind", "primary");
            b->setIcon(Icons::icon(icon, Qt::white, 18));
        } else {
            Theme::setStyleRole(b, QStringLiteral("outlineButton"));
            b->setMinimumHeight(40);
            b->setIcon(Icons::icon(icon, Tokens::textStrong, 18));
        }
        return b;
    };
    auto *row = new QHBoxLayout;
    m_reset = button("Reset Form", "resetReceipt", Icons::refresh, false);
    m_save = button("Save Receipt", "saveReceipt", MaterialIcon(0xe161), true);
    row->addWidget(m_reset, 1);
    row->addWidget(m_save, 1);
    column.layout->addLayout(row);
    auto *share = new QHBoxLayout;
    m_download = button("Download", "downloadReceipt", MaterialIcon(0xf090), false);
    m_share = button("Share", "shareReceipt", Icons::share, true);
    share->addWidget(m_download, 1);
    share->addWidget(m_share, 1);
    column.layout->addLayout(share);
    column.layout->addStretch();
    connect(m_save, &QPushButton::clicked, this, [this] { saveReceipt(); });
    connect(m_reset, &QPushButton::clicked, this, &GymFeesCreateScreen::resetForm);
    connect(m_download, &QPushButton::clicked, this, [this] { downloadReceipt(); });
    // The share choices include calls that need the back end's receipt id, so an unsaved receipt
    // gets a message instead of the popup.
    connect(m_share, &QPushButton::clicked, this, [this] {
        if (m_receiptId.isEmpty())
            RecordSession::showError(this, QStringLiteral("Please save the receipt first"));
        else
            showSharePopup();
    });

    m_stack->addWidget(column.scroll);
    frame->setBody(m_stack);
    refresh();
}

QString GymFeesCreateScreen::value(const QString &key) const { return FormFields::value(m_grids, key); }

// Sets a field from code and brings the totals and preview up to date. Code that sets several
// fields calls FormFields::setValue() directly and calculates once at the end.
void GymFeesCreateScreen::setValue(const QString &key, const QString &value)
{
    FormFields::setValue(m_grids, key, value);
    calculateTotals();
}

// Month and time are overwritten on each call, while the three choices below are filled only if
// empty. Totals are not recalculated here; resetForm() does that itself afterwards.
void GymFeesCreateScreen::setDefaultValues()
{
    // The month is written as two digits padded with a zero, so March is "03" and November "11".
    FormFields::setValue(m_grids, QStringLiteral("month"), QStringLiteral("%1").arg(Clock::now().date().month(), 2, 10, QLatin1Char('0')));
    FormFields::setValue(m_grids, QStringLiteral("time"), kDefaultTime);
    // Filling only empty choices means a membership type or payment method already picked survives
    // a form reset.
    for (const auto &[key, v] : {std::pair{"membership_type", "onemonth"}, {"payment_method", "cash"}, {"gst_included", "No"}})
        if (FormFields::value(m_grids, QString::fromLatin1(key)).isEmpty())
            FormFields::setValue(m_grids, QString::fromLatin1(key), QString::fromLatin1(v));
}

// Loads the business and logo for the signed-in account, applies the member's data and then
// reveals the form. m_loading is cleared only at the end, so an early return does not switch the
// stack to the form.
QCoro::Task<> GymFeesCreateScreen::initializeData()
{
    const auto watch = m_calls.watch();
    const SignedInUser user = UserDataStore::signedInUser();
    // Without a user id there is no account to load, so the session handling takes over and the
    // form is not prefilled.
    if (user.userId.isEmpty()) {
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
        co_return;
    }
    const ReceiptAccount::Loaded account = ReceiptAccount::load(user.email, user.selectedTemplate);
    m_business = account.business;
    m_logoPath = account.logoPath;
    if (!watch)
        co_return;
    applyPrefill();
    m_loading = false;
    refresh();
}

// Copies the member handed over by the opener into the fields. With no member the defaults stay.
// Absent name, contact, e-mail or trainer entries clear their fields, whereas an absent time falls
// back to 09:00.
void GymFeesCreateScreen::applyPrefill()
{
    if (m_memberData.isEmpty())
        return;
    FormFields::setValue(m_grids, QStringLiteral("member_name"), prefillText(m_memberData, "member_name"));
    FormFields::setValue(m_grids, QStringLiteral("contact"), prefillText(m_memberData, "contact"));
    FormFields::setValue(m_grids, QStringLiteral("email"), prefillText(m_memberData, "email"));
    FormFields::setValue(m_grids, QStringLiteral("trainer"), prefillText(m_memberData, "trainer_name"));
    const QString time = prefillText(m_memberData, "workout_time");
    FormFields::setValue(m_grids, QStringLiteral("time"), time.isEmpty() ? kDefaultTime : time);
    // The member's own wording of the type is matched against m_types first, because the choice
    // field needs one of its own values.
    FormFields::setValue(m_grids, QStringLiteral("membership_type"),
                         GymReceipt::resolveMembershipType(prefillText(m_memberData, "membership_type"), m_types));
    // The fee is handled as whole paise, so 1500 rupees counts as 150000. A result of 0 or less
    // leaves the base amount empty for the user to fill in, instead of showing a zero price.
    const qint64 fee = MoneyText::paiseOr0(prefillText(m_memberData, "membership_fee"));
    FormFields::setValue(m_grids, QStringLiteral("base_amount"), fee > 0 ? MoneyText::twoDecimals(fee) : QString());
    calculateTotals();
}

// Takes a snapshot of what the user entered. GST amount, total and balance are deliberately not
// read back: GymReceipt derives them from the base, percentage and paid texts, so a stale computed
// field cannot feed into the next calculation.
GymReceipt GymFeesCreateScreen::fromFields() const
{
    GymReceipt r;
    r.memberName = value(QStringLiteral("member_name"));
    r.email = value(QStringLiteral("email"));
    r.contact = value(QStringLiteral("contact"));
    r.time = value(QStringLiteral("time"));
    r.month = value(QStringLiteral("month"));
    r.trainer = value(QStringLiteral("trainer"));
    r.membershipType = value(QStringLiteral("membership_type"));
    r.paymentMethod = value(QStringLiteral("payment_method"));
    // Any value other than exactly "Yes", including an empty one, counts as GST not included.
    r.gstIncluded = value(QStringLiteral("gst_included")) == QLatin1String("Yes");
    r.baseText = value(QStringLiteral("base_amount"));
    r.gstPercentText = value(QStringLiteral("gst_percentage"));
    r.paidText = value(QStringLiteral("amount_paid"));
    r.receivedBy = value(QStringLiteral("received_by"));
    // The date shown while the form is filled in; a save takes the moment it is made.
    r.receiptDate = Clock::now().date();
    return r;
}

// The single place that decides between the saved copy and the current fields. Documents and
// sharing go through it, so they show what was stored and not what the widgets hold.
GymReceipt GymFeesCreateScreen::receipt() const { return m_saved ? *m_saved : fromFields(); }

// Joins the receipt with the business details and logo. The preview and the PDF both use it, which
// keeps their contents the same.
ReceiptDocument GymFeesCreateScreen::document() const
{
    return receipt().document(ReceiptAccount::Loaded{m_business, m_logoPath}.withLogo(), m_types);
}

QByteArray GymFeesCreateScreen::pdfBytes() const { return ReceiptOutput::pdf(document()); }

// Writes the derived amounts with FormFields::setValue() and not with this class's setValue(),
// which calls back here and would recurse without end. A saved receipt keeps its amounts, but the
// preview is still redrawn.
void GymFeesCreateScreen::calculateTotals()
{
    if (!isSaved()) {
        const GymReceipt r = fromFields();
        FormFields::setValue(m_grids, QStringLiteral("gst_amount"), r.gstText());
        FormFields::setValue(m_grids, QStringLiteral("total_amount"), r.totalText());
        FormFields::setValue(m_grids, QStringLiteral("remaining_balance"), r.balanceText());
    }
    refresh();
}

// Brings the widgets in line with the current state: GST choice, receipt, loading flag and a
// running save. Call it after changing any of these, since the members do not update the widgets
// by themselves.
void GymFeesCreateScreen::refresh()
{
    // Hiding does not clear the percentage, so it is there again when GST is switched back to
    // "Yes".
    m_gstFields->setVisible(value(QStringLiteral("gst_included")) == QLatin1String("Yes"));
    m_preview->setDocument(document());
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    // Only the label tells of a saved receipt. The button can still be pressed, and saveReceipt()
    // then explains that a new receipt is needed.
    m_save->setText(isSaved() ? QStringLiteral("Already Saved") : QStringLiteral("Save Receipt"));
    m_save->setEnabled(!m_calls.isBusy(QStringLiteral("save")));
    m_reset->setEnabled(!m_calls.isBusy(QStringLiteral("save")));
}

// Locks the form after a save and unlocks it on reset.
void GymFeesCreateScreen::setFrozen(bool frozen)
{
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields()) {
            // Fields with a line edit become read-only, which leaves their text selectable; the
            // others, such as choices, are disabled. When unlocking, "total_amount" gives false ||
            // true and stays read-only, while "base_amount" gives false || false and can be edited
            // again.
            if (auto *text = qobject_cast<TextField *>(f); text && text->lineEdit())
                text->lineEdit()->setReadOnly(frozen || kComputed.contains(f->key()));
            else
                f->setEnabled(!frozen);
        }
}

// Leaves the saved state and starts a blank receipt. Membership type and payment method are not
// cleared here, so they keep their last choice.
void GymFeesCreateScreen::resetForm()
{
    for (const char *key : {"member_name", "email", "contact", "trainer", "base_amount", "total_amount", "amount_paid",
                            "remaining_balance", "received_by", "gst_percentage", "gst_amount"})
        FormFields::setValue(m_grids, QString::fromLatin1(key), QString());
    // Must be set explicitly, because setDefaultValues() would leave an existing "Yes" alone.
    FormFields::setValue(m_grids, QStringLiteral("gst_included"), QStringLiteral("No"));
    // The saved copy and its id go before calculateTotals(): it skips the amounts of a saved
    // receipt, and receipt() would go on returning the old one to the preview.
    m_saved.reset();
    m_receiptId.clear();
    setFrozen(false);
    setDefaultValues();
    calculateTotals();
    RecordSession::showSuccess(this, QStringLiteral("Form reset successfully. You can create a new receipt."));
}

// Validates, draws, uploads and then freezes the receipt. Checks that need no waiting come first,
// and the picture is made before the call so that a drawing failure stores nothing.
QCoro::Task<> GymFeesCreateScreen::saveReceipt()
{
    if (isSaved()) {
        RecordSession::showError(this, QStringLiteral("Receipt is already saved. Please create a new receipt."));
        co_return;
    }
    if (m_calls.isBusy(QStringLiteral("save")))
        co_return;
    // This one copy is validated, drawn, sent and finally kept in m_saved, so what was checked and
    // what is later shared stay the same even though the coroutine waits in between.
    GymReceipt r = fromFields();
    if (const QString problem = r.problem(); !problem.isEmpty()) {
        RecordSession::showError(this, problem);
        co_return;
    }
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired"));
    if (!who)
        co_return;
    // The receipt is dated the moment it is saved, and its picture is the
    // preview's at three times its size: no receipt is stored without it.
    r.receiptDate = Clock::now().date();
    // The preview's width is passed on so that the picture is laid out as it is on screen.
    const qreal width = m_preview->bodyWidth();
    const QByteArray png = ReceiptOutput::png(r.document(ReceiptAccount::Loaded{m_business, m_logoPath}.withLogo(), m_types), width, 3);
    if (png.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Failed to capture the receipt image. The receipt was not saved."));
        co_return;
    }
    CallInput input;
    for (const auto &[k, v] : r.saveFields(who->userId, m_business.templateId))
        input.add(k, v);
    // The picture travels inside an ordinary field as a base64 data URL.
    input.add(QStringLiteral("image"), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    CallOptions options;
    // The slot name must match the one given to isBusy() above and in refresh(); a different name
    // would let a second save start.
    options.slot = QStringLiteral("save");
    options.busy = {m_save, m_reset};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::saveReceipt, input, options);
    // A dropped outcome is left before any member or widget is touched; a failure that was not
    // dropped still refreshes the buttons. In both cases the receipt stays unsaved and its fields
    // editable.
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        refresh();
        co_return;
    }
    // From this point the e-mail and WhatsApp calls have an id to send and showSharePopup() will
    // open.
    m_receiptId = JsonRead::text(*outcome.value, QStringLiteral("receipt_id"));
    // From here on the saved receipt is what every document shows.
    m_saved = r;
    // Follows the assignment of m_saved, so the redraw that comes next already uses the stored
    // receipt.
    setFrozen(true);
    refresh();
    RecordSession::showSuccess(this, QStringLiteral("Receipt saved successfully!"));
    showSharePopup();
}

// Offers the ways to pass on a saved receipt; without an id it does nothing.
void GymFeesCreateScreen::showSharePopup()
{
    if (m_receiptId.isEmpty())
        return;
    auto *popup = new FeePopup(this, QStringLiteral("Share Receipt"));
    popup->setObjectName(QStringLiteral("shareReceipt"));
    const QColor primary = ReceiptTemplates::colors(m_business.templateId).primary;
    const auto option = [&](const QString &text, MaterialIcon icon, const QColor &color, std::function<void()> action) {
        auto *b = new QPushButton(text);
        // Trimmed because one caption starts with a space: " Share" gets the object name "Share".
        b->setObjectName(text.trimmed());
        b->setIcon(Icons::icon(icon, color, 20));
        Theme::setStyleRole(b, QStringLiteral("outlineButton"));
        b->setMinimumHeight(40);
        // The popup is closed before the action starts, so that messages and further popups from
        // the action do not open on top of it. The action is moved into the connection because it
        // must outlive this call.
        connect(b, &QPushButton::clicked, popup, [popup, action = std::move(action)] {
            popup->finish();
            action();
        });
        popup->body()->addWidget(b);
    };
    option(QStringLiteral("Download Receipt"), MaterialIcon(0xf090), primary, [this] { downloadReceipt(); });
    option(QStringLiteral("Email Receipt"), Icons::email, primary, [this] { shareViaEmail(); });
    option(QStringLiteral(" Share"), Icons::share, primary, [this] { shareReceiptPdf(); });
    option(QStringLiteral("Share on WhatsApp"), MaterialIcon(0xe0b7), Tokens::success, [this] { shareViaWhatsApp(); });
    popup->addText(QStringLiteral("WhatsApp: directly to member's number with image"));
    popup->addButton(QStringLiteral("Close"), {});
    popup->present();
}

// Works for an unsaved receipt too, since receipt() then reads the fields. The PDF bytes and name
// are fixed before the wait, so edits made during it do not change the file.
QCoro::Task<> GymFeesCreateScreen::downloadReceipt()
{
    const auto watch = m_calls.watch();
    const GymReceipt r = receipt();
    DocumentFiles::SaveRequest request;
    request.bytes = pdfBytes();
    request.fileName = downloadName(r.memberName, Clock::nowMs());
    request.title = QStringLiteral("Save receipt");
    request.extension = QStringLiteral("pdf");
    request.mimeType = QStringLiteral("application/pdf");
    request.subject = QStringLiteral("Gym Receipt - ") + r.memberName;
    if (request.bytes.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Error downloading receipt: the PDF could not be made"));
        co_return;
    }
    m_download->setEnabled(false);
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    // The screen may have gone while the save was pending, so the watch is checked before the
    // button is touched.
    if (!watch)
        co_return;
    m_download->setEnabled(true);
    tellSavedReceipt(this, saved);
}

// Nothing is awaited here; the closing co_return is what makes the function a coroutine, so that
// it returns a task like the other share actions.
QCoro::Task<> GymFeesCreateScreen::shareReceiptPdf()
{
    const GymReceipt r = receipt();
    const QByteArray pdf = pdfBytes();
    ShareService::Outcome out;
    if (pdf.isEmpty())
        out.error = QStringLiteral("the PDF could not be made");
    else
        out = DocumentFiles::share(pdf, sharedPdfName(r.memberName, Clock::nowMs()),
                                   {{}, QStringLiteral("application/pdf"), QStringLiteral("Gym Membership Receipt - ") + r.memberName,
                                    QStringLiteral("Gym Membership Receipt for ") + r.memberName + QStringLiteral("\nGenerated via tessarivolund")});
    // A share that succeeds without leaving a file shows no message; a path is reported only when
    // the outcome carries one.
    if (!out)
        RecordSession::showError(this, QStringLiteral("Error sharing PDF: ") + out.error);
    else if (!out.savedPaths.isEmpty())
        RecordSession::showSuccess(this, QStringLiteral("Saved to ") + out.savedPaths.first());
    co_return;
}

// The request carries the user and receipt ids but not the address, which is used here only for
// the check and the messages. That is why a saved receipt is required.
QCoro::Task<> GymFeesCreateScreen::shareViaEmail()
{
    const QString email = receipt().email.trimmed();
    if (email.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Email is required for email sharing"));
        co_return;
    }
    if (m_receiptId.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please save the receipt first"));
        co_return;
    }
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired"));
    if (!who)
        co_return;
    // The popup can be destroyed while the call is running, so a QPointer is held: it turns null,
    // where a plain pointer would dangle.
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Sending Email..."), false);
    wait->addText(QStringLiteral("Please wait while we send the receipt to ") + email);
    wait->present();
    // Starts from the form's own messages and replaces those that should speak of sending an
    // e-mail. The %1 in the status text takes the code, as in "Server error (500). Please try
    // again."
    FailureTexts texts = GymFeeCalls::receiptFormTexts();
    texts.refusedPrefix.clear();
    texts.refusedFallback = QStringLiteral("Failed to send email. Please try again.");
    texts.rateLimitedWaitFormat.clear();
    texts.rateLimited = QStringLiteral("Too many requests. Please try again later.");
    texts.statusFormat = QStringLiteral("Server error (%1). Please try again.");
    texts.timeout = QStringLiteral("Request timed out. Please check your connection and try again.");
    texts.networkPrefix = QStringLiteral("Error: ");
    texts.unreadablePrefix = QStringLiteral("Error: ");
    CallOptions options;
    options.slot = QStringLiteral("email");
    options.texts = texts;
    // The result popup below tells of a failure, so the call itself must not show the same error
    // as well.
    options.showErrors = false;
    options.busy = {m_share, m_download};
    const CallInput input{{QStringLiteral("action"), QStringLiteral("share_email")},
                          {QStringLiteral("user_id"), who->userId},
                          {QStringLiteral("receipt_id"), m_receiptId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::receiptAction, input, options);
    // Closed before the dropped check, so that a dropped call does not leave the waiting popup
    // open.
    if (wait)
        wait->finish();
    if (outcome.dropped)
        co_return;
    auto *done = new FeePopup(this, outcome ? QStringLiteral("Email Sent!") : QStringLiteral("Failed to Send"));
    done->setObjectName(QStringLiteral("emailResult"));
    QLabel *line = done->addText(outcome ? QStringLiteral("The receipt has been sent successfully to ") + email
                                         : ApiErrors::forDisplay(outcome.failure.message));
    Theme::setText(line, Tokens::Type::body, outcome ? Tokens::success : Tokens::error);
    done->addButton(QStringLiteral("Done"), {}, true);
    done->present();
}

// Asks the back end to prepare the message, then tries to share the picture with it. If there is
// no usable picture or sharing fails, it opens a WhatsApp chat holding the text alone.
QCoro::Task<> GymFeesCreateScreen::shareViaWhatsApp()
{
    const QString contact = receipt().contact.trimmed();
    if (contact.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Contact number is required for WhatsApp sharing"));
        co_return;
    }
    if (m_receiptId.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please save the receipt first"));
        co_return;
    }
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired"));
    if (!who)
        co_return;
    FailureTexts texts = GymFeeCalls::receiptFormTexts();
    texts.refusedPrefix = QStringLiteral("Failed to share: ");
    texts.rateLimitedWaitFormat.clear();
    texts.statusFormat = QStringLiteral("HTTP Error: %1. Please try again.");
    texts.sayErrorsAs(QStringLiteral("Error sharing to WhatsApp: "));
    CallOptions options;
    options.slot = QStringLiteral("whatsapp");
    options.texts = texts;
    options.busy = {m_share, m_download};
    const CallInput input{{QStringLiteral("action"), QStringLiteral("share_whatsapp")},
                          {QStringLiteral("user_id"), who->userId},
                          {QStringLiteral("receipt_id"), m_receiptId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::receiptAction, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    const QString message = JsonRead::text(*outcome.value, QStringLiteral("message"));
    const QString imageUrl = JsonRead::text(*outcome.value, QStringLiteral("image_url"));
    // The picture is a protected file of the service host: fetched with the
    // session's token and a time limit; anything else falls back to the link.
    if (JsonRead::isTrue(outcome.value->value(QStringLiteral("has_image"))) && imageUrl.startsWith(QLatin1Char('/'))) {
        // The fetch below goes through Calls::perform() and not m_calls.run(), so there is no
        // dropped flag to test and the screen needs its own watch.
        const auto watch = m_calls.watch();
        CallInput fetch;
        fetch.pathSuffix = imageUrl;
        const CallReply<QJsonObject> picture = co_await Calls::perform(GymFeeCalls::sharedPicture, fetch, texts);
        if (!watch)
            co_return;
        // A reply can succeed without holding an image, so the body is checked before it is shared
        // as a PNG.
        if (!picture.failure && ReceiptImages::isValid(picture.result.body)) {
            const ShareService::Outcome out = DocumentFiles::share(
                picture.result.body, QStringLiteral("gym_receipt_%1.png").arg(Clock::nowMs()),
                {{}, QStringLiteral("image/png"), QStringLiteral("Gym Membership Receipt"), message}, 5000);
            // Returning here keeps the chat link from opening after the picture has already been
            // shared. A failed share shows no error and goes on to the link.
            if (out) {
                if (!out.savedPaths.isEmpty())
                    RecordSession::showSuccess(this, QStringLiteral("Saved to ") + out.savedPaths.first());
                co_return;
            }
        }
    }
    const std::optional<QUrl> link = WhatsApp::chatLink(contact, message);
    // A contact that gives no link and a launcher that fails end in the same message. The link is
    // tested first because an empty optional must not be dereferenced.
    if (!link || !AppServices::urlLauncher().open(*link))
        RecordSession::showError(this, QStringLiteral("Could not launch WhatsApp"));
}

#include "moc_gym_fees_create_screen.cpp"
