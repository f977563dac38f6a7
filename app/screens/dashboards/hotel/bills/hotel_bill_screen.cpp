/*
 * Builds a hotel bill from form fields, previews it live and, once saved, hands it out as PDF,
 * picture, e-mail, share or WhatsApp chat. Field edits end in refresh(), which reads the fields
 * into a HotelBill, writes the derived amounts back and redraws the preview. bill() is the single
 * switch between draft and saved bill, and the documents and messages are made from it. Saving
 * must set the receipt id and the saved bill before the picture is stored, because the picture
 * call sends the id and draws from that bill. resetForm() clears both and opens the form again.
 */
#include "hotel_bill_screen.h"

#include "bill_calls.h"
#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/whatsapp_link.h"
#include "platform/url_launcher.h"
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
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// These words are both the label shown and the value held by the yes/no choices. fromFields()
// compares with kYes, so an empty or other value counts as no.
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
// Keys of the fields refresh() fills in. build() makes them read-only, and setFrozen() consults
// the list again so that unfreezing the form does not open them for typing.
const QStringList kReadOnly{"gst_amount", "total_with_gst", "remaining_balance"};

// Labels and hints are read as UTF-8 because some carry the rupee sign; keys are plain Latin-1.
RecordField field(const char *key, const char *label, RecordFieldKind kind = RecordFieldKind::Text, bool required = false,
                  const char *hint = "")
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.label = QString::fromUtf8(label);
    f.kind = kind;
    f.required = required;
    f.hint = QString::fromUtf8(hint);
    return f;
}

// The first two entries of a choice are the same word, so what value() returns can be compared
// with kYes directly.
RecordField yesNo(const char *key, const char *label)
{
    RecordField f = field(key, label, RecordFieldKind::Choice);
    f.choices = {{kYes, kYes, {}}, {kNo, kNo, {}}};
    return f;
}

// A key missing from the map gives an invalid QVariant, which counts as null and becomes an empty
// string. A number is turned into text, so a room held as 101 arrives as "101".
QString prefillText(const QVariantMap &map, const char *key)
{
    const QVariant v = map.value(QString::fromLatin1(key));
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

HotelFeesCreateScreen::HotelFeesCreateScreen(QVariantMap prefill, QWidget *parent)
    : QWidget(parent), m_prefill(std::move(prefill)), m_calls(this, BillCalls::saveTexts())
{
    setObjectName(QStringLiteral("HotelFeesCreateScreen"));
    // The bill date is fixed here and again in resetForm(), not at saving. A form opened at 23:50
    // and saved at 00:10 carries the earlier day. It must be set before build(), whose closing
    // refresh() already makes a document with it.
    m_billDate = Clock::now().date();
    build();
    // The account's logo may become available after the page is drawn. document() asks for it anew
    // through withLogo(), so a refresh is enough to bring it into the preview.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { refresh(); });
}

HotelFeesCreateScreen::~HotelFeesCreateScreen() = default;

void HotelFeesCreateScreen::build()
{
    ReceiptFormFrame form(this, QStringLiteral("Hotel Bill Generator"), MaterialIcon(0xef6e), // receipt long
                          QStringLiteral("Fill Bill Details"));
    // Account and prefill wait until the page is first shown; until then m_loading keeps the stack
    // on its first page.
    connect(form.frame(), &FormPageFrame::firstShown, this, [this] { initializeData(); });
    m_stack = form.stack();
    m_preview = form.preview();
    m_preview->setObjectName(QStringLiteral("billPreview"));
    const auto card = [&](const QString &title, const QList<RecordField> &fields) { return form.addCard(title, fields); };
    RecordField checkin = field("checkin_date", "Check-in Date", RecordFieldKind::Date, false, "Select check-in date");
    // Limits the check-in day to the span from 1 January 2000 to 1 January 2101.
    checkin.between(RecordDay::on(2000, 1, 1), RecordDay::on(2101, 1, 1));
    card(QStringLiteral("Guest Details"),
         {field("guest_name", "Guest Name", RecordFieldKind::Text, true), field("email", "Email", RecordFieldKind::Email),
          field("contact", "Contact Number", RecordFieldKind::Phone, true), checkin,
          field("room_number", "Room Number", RecordFieldKind::Text, true), field("receptionist", "Receptionist Name")});
    auto *food = card(QStringLiteral("Food Details"), {yesNo("food_included", "Including Food")});
    // The food name sits in a grid of its own, apart from the yes/no question in the same card, so
    // refresh() can hide it as a whole while the question stays visible.
    m_foodFields = form.addToCard(food, {field("food_name", "Food Name", RecordFieldKind::Text, false, "Enter food name")});
    auto *gst = card(QStringLiteral("GST Details"), {yesNo("gst_included", "Include GST")});
    // Also a separate grid, shown only while GST is included. The percentage is typed; the two
    // amounts below it are written by refresh().
    m_gstFields = form.addToCard(gst,
                       {field("gst_percentage", "GST Percentage (%)", RecordFieldKind::Number, false, "Enter GST percentage"),
                        field("gst_amount", "GST Amount (₹)", RecordFieldKind::Money, false, "Calculated automatically"),
                        field("total_with_gst", "Total with GST (₹)", RecordFieldKind::Money, false, "Calculated automatically")});
    // refresh() looks for total_amount in the last grid of the list, so this card has to remain
    // the last one added.
    card(QStringLiteral("Payment Details"),
         {field("total_amount", "Total Amount (₹)", RecordFieldKind::Money, true),
          field("amount_paid", "Amount Paid (₹)", RecordFieldKind::Money, true),
          field("remaining_balance", "Remaining Balance (₹)", RecordFieldKind::Money, false, "Calculated automatically"),
          field("received_by", "Received By", RecordFieldKind::Text, true)});
    // Taken after the last card is in place. Reading, writing, resetting and freezing all walk
    // this list, so a grid added later would be left out of them.
    m_grids = form.grids();
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields()) {
            // The cast gives null for fields that are not text fields, and a text field may have
            // no line edit, so both are tested before use.
            if (auto *text = qobject_cast<TextField *>(f); text && text->lineEdit() && kReadOnly.contains(f->key()))
                text->lineEdit()->setReadOnly(true);
            connect(f, &FormField::edited, this, [this] { refresh(); });
        }

    // Primary buttons get a white icon for their filled style; the others take the outline style,
    // a minimum height and a dark icon.
    const auto button = [](const QString &text, const char *name, MaterialIcon icon, bool primary) {
        auto *b = new QPushButton(text);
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
    auto *row1 = new QHBoxLayout;
    m_reset = button(QStringLiteral("Reset Form"), "resetBill", Icons::refresh, false);
    m_save = button(QStringLiteral("Save Bill"), "saveBill", MaterialIcon(0xe161), true);
    row1->addWidget(m_reset, 1);
    row1->addWidget(m_save, 1);
    form.column()->addLayout(row1);
    auto *row2 = new QHBoxLayout;
    m_download = button(QStringLiteral("Download"), "downloadBill", MaterialIcon(0xf090), false);
    m_share = button(QStringLiteral("Share"), "shareBill", Icons::share, true);
    row2->addWidget(m_download, 1);
    row2->addWidget(m_share, 1);
    form.column()->addLayout(row2);
    m_savedNote = new QLabel(QStringLiteral("✓ Bill saved successfully! You can now share or download it."));
    m_savedNote->setObjectName(QStringLiteral("savedNote"));
    Theme::setText(m_savedNote, Tokens::Type::bodySmall, Tokens::success);
    m_savedNote->hide();
    form.column()->addWidget(m_savedNote);
    form.column()->addStretch();
    // The Task returned by saveBill() is dropped here. A QCoro task starts running at once and
    // continues after its handle is gone, so nothing has to keep it.
    connect(m_save, &QPushButton::clicked, this, [this] { saveBill(); });
    connect(m_reset, &QPushButton::clicked, this, &HotelFeesCreateScreen::resetForm);
    connect(m_download, &QPushButton::clicked, this, [this] { downloadPdf(); });
    connect(m_share, &QPushButton::clicked, this, &HotelFeesCreateScreen::showSharePopup);

    form.finish();
    // Both questions start at No, written straight to the fields so that the single refresh()
    // below hides the food and GST grids and draws the first preview.
    FormFields::setValue(m_grids, QStringLiteral("food_included"), kNo);
    FormFields::setValue(m_grids, QStringLiteral("gst_included"), kNo);
    refresh();
}

QString HotelFeesCreateScreen::value(const QString &key) const { return FormFields::value(m_grids, key); }

// Refreshes after writing, so derived amounts follow at once. A value written to one of the
// kReadOnly keys of an unsaved bill is replaced by the worked-out one in that same refresh.
void HotelFeesCreateScreen::setValue(const QString &key, const QString &value)
{
    FormFields::setValue(m_grids, key, value);
    refresh();
}

QCoro::Task<> HotelFeesCreateScreen::initializeData()
{
    const SignedInUser user = UserDataStore::signedInUser();
    // Without a user id the method stops before m_loading is cleared, so the form page is not
    // shown.
    if (user.userId.isEmpty()) {
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
        co_return;
    }
    // The account supplies the template and business details the document is drawn with, so it is
    // loaded before the refresh that reveals the form.
    m_account = ReceiptAccount::load(user.email, user.selectedTemplate);
    applyPrefill();
    m_loading = false;
    refresh();
}

// Writes the fields directly and leaves the refresh to initializeData(), which calls it right
// after.
void HotelFeesCreateScreen::applyPrefill()
{
    if (m_prefill.isEmpty())
        return;
    // In a map that is not empty, a missing key writes an empty text into its field. The check-in
    // date is handled apart because it must be parsed first.
    for (const char *key : {"guest_name", "email", "contact", "room_number"})
        FormFields::setValue(m_grids, QString::fromLatin1(key), prefillText(m_prefill, key));
    const QString checkin = prefillText(m_prefill, "checkin_date");
    if (checkin.isEmpty())
        return;
    // Read as the back end writes it; a day that does not exist is refused.
    if (const std::optional<QDate> day = HotelBill::readCheckin(checkin))
        FormFields::setValue(m_grids, QStringLiteral("checkin_date"), day->toString(Qt::ISODate));
    else
        RecordSession::showError(this, QStringLiteral("The check-in date \"%1\" is not a valid date. Please pick it again.").arg(checkin));
}

// Copies the fields as typed. Amounts and the GST percentage stay text, and problem(), gstText()
// and the other HotelBill methods work from that. A food name or percentage in a hidden grid is
// still copied, with its yes/no flag beside it.
HotelBill HotelFeesCreateScreen::fromFields() const
{
    HotelBill b;
    b.guestName = value(QStringLiteral("guest_name"));
    b.email = value(QStringLiteral("email"));
    b.contact = value(QStringLiteral("contact"));
    b.checkinDate = value(QStringLiteral("checkin_date"));
    b.roomNumber = value(QStringLiteral("room_number"));
    b.receptionist = value(QStringLiteral("receptionist"));
    b.foodIncluded = value(QStringLiteral("food_included")) == kYes;
    b.foodName = value(QStringLiteral("food_name"));
    b.gstIncluded = value(QStringLiteral("gst_included")) == kYes;
    b.gstPercentText = value(QStringLiteral("gst_percentage"));
    b.amountText = value(QStringLiteral("total_amount"));
    b.paidText = value(QStringLiteral("amount_paid"));
    b.receivedBy = value(QStringLiteral("received_by"));
    b.billDate = m_billDate;
    return b;
}

// After a save this returns the stored copy, so later output shows what was sent to the server and
// not what the fields hold.
HotelBill HotelFeesCreateScreen::bill() const { return m_saved ? *m_saved : fromFields(); }

ReceiptDocument HotelFeesCreateScreen::document() const
{
    return bill().document(m_account.withLogo());
}

QByteArray HotelFeesCreateScreen::pdfBytes() const { return ReceiptOutput::pdf(document()); }

// The picture at three pixels a point, from the same painter as the preview.
QByteArray HotelFeesCreateScreen::pngBytes() const { return ReceiptOutput::png(document(), 560, 3); }

// Brings the whole page in line with the current state: derived amounts, visible grids, preview,
// stack page and buttons. It may be called at any time after build() has made the widgets, and
// code that changes m_saved, m_receiptId or m_loading calls it afterwards.
void HotelFeesCreateScreen::refresh()
{
    const HotelBill b = fromFields();
    // What the form works out: one rule for the preview, the words and the save.
    if (!isSaved()) {
        // Skipped once saved, so the amounts shown at the time of saving stay in their fields.
        FormFields::setValue(m_grids, QStringLiteral("gst_amount"), b.gstText());
        FormFields::setValue(m_grids, QStringLiteral("total_with_gst"), b.totalText());
        FormFields::setValue(m_grids, QStringLiteral("remaining_balance"), b.balanceText());
    }
    // Visibility follows the fields, while the preview below follows document(), which uses the
    // saved bill when there is one.
    m_foodFields->setVisible(b.foodIncluded);
    m_gstFields->setVisible(b.gstIncluded);
    if (auto *amount = qobject_cast<TextField *>(m_grids.last()->field(QStringLiteral("total_amount")));
        amount && amount->lineEdit())
        amount->lineEdit()->setPlaceholderText(b.gstIncluded ? QStringLiteral("Amount before GST") : QString());
    m_preview->setDocument(document());
    // Page 0 is the loading page and page 1 the form.
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    const bool saving = m_calls.isBusy(QStringLiteral("save"));
    // Saved takes precedence over saving: a stored bill reads "Saved ✓" whatever the call slot
    // says. The slot name must match the one saveBill() sets in its options.
    m_save->setText(isSaved() ? QStringLiteral("Saved ✓") : saving ? QStringLiteral("Saving...") : QStringLiteral("Save Bill"));
    m_save->setEnabled(!isSaved() && !saving);
    m_reset->setEnabled(!saving);
    // Sharing needs the id the server gave, whereas Download is left enabled and works on an
    // unsaved draft too.
    m_share->setEnabled(!m_receiptId.isEmpty());
    m_savedNote->setVisible(isSaved());
}

// Text fields are made read-only and not disabled, so their text can still be selected and copied.
// Other kinds of field have no such state here and are disabled.
void HotelFeesCreateScreen::setFrozen(bool frozen)
{
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields()) {
            if (auto *text = qobject_cast<TextField *>(f); text && text->lineEdit())
                text->lineEdit()->setReadOnly(frozen || kReadOnly.contains(f->key()));
            else
                f->setEnabled(!frozen);
        }
}

void HotelFeesCreateScreen::resetForm()
{
    // Empties every field, the derived ones included; the two questions then get their No back,
    // since an empty choice is not a starting state. The prefill is not applied again.
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields())
            f->setValue(QString());
    FormFields::setValue(m_grids, QStringLiteral("food_included"), kNo);
    FormFields::setValue(m_grids, QStringLiteral("gst_included"), kNo);
    // The saved bill has to be dropped before refresh(), which otherwise would leave the derived
    // amounts alone and keep previewing the old bill.
    m_saved.reset();
    m_receiptId.clear();
    m_imageStored = false;
    m_billDate = Clock::now().date();
    setFrozen(false);
    refresh();
    RecordSession::showSuccess(this, QStringLiteral("Form reset successfully. You can create a new bill."));
}

// Checks, sends and then freezes the bill, stores its picture and opens the share popup. A failure
// before an id arrives leaves the form editable for another try.
QCoro::Task<> HotelFeesCreateScreen::saveBill()
{
    if (isSaved()) {
        RecordSession::showError(this, QStringLiteral("Receipt is already saved. Please create a new receipt."));
        co_return;
    }
    if (m_calls.isBusy(QStringLiteral("save")))
        co_return;
    // One copy is checked, sent and later kept as m_saved, so the three cannot differ even though
    // the method is suspended in between.
    const HotelBill b = fromFields();
    if (const QString problem = b.problem(); !problem.isEmpty()) {
        RecordSession::showError(this, problem);
        co_return;
    }
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!who)
        co_return;
    CallInput input;
    // The bill itself names its fields for the server; the user and the account's template are
    // added to them.
    for (const auto &[k, v] : b.saveFields(who->userId, m_account.business.templateId))
        input.add(k, v);
    CallOptions options;
    options.slot = QStringLiteral("save");
    // Reset is held along with Save, so the form cannot be cleared while its bill is on the way.
    options.busy = {m_save, m_reset};
    m_save->setEnabled(false);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(BillCalls::save, input, options);
    // A dropped call has no result to act on, so the method leaves without touching the screen.
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        // Puts the Save button's text and state back after the failed call.
        refresh();
        co_return;
    }
    const QString id = JsonRead::text(*outcome.value, QStringLiteral("receipt_id"));
    // A reply without an id counts as a failure, because the picture and e-mail calls both refer
    // to the bill by it.
    if (id.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Failed to save hotel bill: the server named no bill"));
        refresh();
        co_return;
    }
    m_receiptId = id;
    // From here on the saved bill is what every document shows.
    m_saved = b;
    setFrozen(true);
    refresh();
    RecordSession::showSuccess(this, QStringLiteral("Hotel bill saved successfully!"));
    const auto watch = m_calls.watch();
    // The result is ignored on purpose of flow: the bill is already saved, so a failed picture
    // does not stop the share popup. shareViaEmail() tries the picture again when m_imageStored is
    // still false.
    co_await storeImage(who->userId);
    if (!watch)
        co_return;
    showSharePopup();
}

// The user id is taken by value, so the coroutine holds its own copy while it is suspended. The
// method needs m_receiptId to be set already.
QCoro::Task<bool> HotelFeesCreateScreen::storeImage(QString userId)
{
    const QByteArray png = pngBytes();
    if (png.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Failed to capture receipt image"));
        co_return false;
    }
    CallInput input;
    input.add(QStringLiteral("receipt_id"), m_receiptId)
        .add(QStringLiteral("user_id"), userId)
        .add(QStringLiteral("image"), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    CallOptions options;
    // A slot and texts of its own keep this call apart from the save, so refresh() does not show
    // "Saving..." for it.
    options.slot = QStringLiteral("image");
    options.texts = BillCalls::imageTexts();
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(BillCalls::saveImage, input, options);
    if (outcome.dropped)
        co_return false;
    // Written only when the call has run to an end; a dropped call or an empty picture leaves the
    // flag as it was.
    m_imageStored = bool(outcome);
    co_return m_imageStored;
}

void HotelFeesCreateScreen::showSharePopup()
{
    // The popup opens from the Share button and also by itself after a save; without an id it does
    // not open from either.
    if (m_receiptId.isEmpty())
        return;
    const QColor primary = ReceiptTemplates::colors(m_account.business.templateId).primary;
    auto *popup = new FeePopup(this, QStringLiteral("Share Bill"));
    popup->addChoice(QStringLiteral("Download Bill"), MaterialIcon(0xf090), primary, [this] { downloadPdf(); });
    popup->addChoice(QStringLiteral("Download Image"), MaterialIcon(0xe3f4), primary, [this] { downloadImage(); });
    popup->addChoice(QStringLiteral("Email Bill"), Icons::email, primary, [this] { shareViaEmail(); });
    popup->addChoice(QStringLiteral("Share via Other"), Icons::share, primary, [this] { shareViaOther(); });
    const QString contact = bill().contact.trimmed();
    // The choice is offered even when the contact is empty. The tooltip and the line below then
    // say what is lacking, and shareViaWhatsAppToContact() refuses with a message.
    auto *whatsApp = popup->addChoice(QStringLiteral("Share via WhatsApp to Contact"), MaterialIcon(0xe0c9),
                            Tokens::HotelRooms::whatsApp, [this] { shareViaWhatsAppToContact(); });
    whatsApp->setToolTip(contact.isEmpty() ? QStringLiteral("Enter contact number first") : QStringLiteral("Send to: ") + contact);
    popup->addText(contact.isEmpty() ? QStringLiteral("Enter contact number first") : QStringLiteral("Send to: ") + contact);
    popup->addButton(QStringLiteral("Close"), {});
    popup->present();
}

QCoro::Task<> HotelFeesCreateScreen::downloadPdf()
{
    // Taken before the wait for the file dialog and tested after it, so the result is told only if
    // the watch still holds.
    const auto watch = m_calls.watch();
    const HotelBill b = bill();
    DocumentFiles::SaveRequest request;
    request.bytes = pdfBytes();
    request.fileName = b.fileStem(Clock::nowMs()) + QStringLiteral(".pdf");
    request.title = QStringLiteral("Save hotel bill");
    request.extension = QStringLiteral("pdf");
    request.mimeType = QStringLiteral("application/pdf");
    request.subject = QStringLiteral("Hotel Bill Receipt");
    request.text = QStringLiteral("Hotel Bill for ") + b.guestName.trimmed();
    // Tested before anything is saved, so a failed drawing gives a message and not an empty file.
    if (request.bytes.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Error downloading receipt: the PDF could not be made"));
        co_return;
    }
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    if (!watch)
        co_return;
    tellSavedReceipt(this, saved);
}

QCoro::Task<> HotelFeesCreateScreen::downloadImage()
{
    const auto watch = m_calls.watch();
    const HotelBill b = bill();
    DocumentFiles::SaveRequest request;
    // Same course as downloadPdf(), with the bytes coming from the picture, the one storeImage()
    // also uploads.
    request.bytes = pngBytes();
    request.fileName = b.fileStem(Clock::nowMs()) + QStringLiteral(".png");
    request.title = QStringLiteral("Save hotel bill picture");
    request.extension = QStringLiteral("png");
    request.mimeType = QStringLiteral("image/png");
    request.subject = QStringLiteral("Hotel Bill Receipt");
    request.text = QStringLiteral("Hotel Bill for ") + b.guestName.trimmed();
    if (request.bytes.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Failed to capture receipt image"));
        co_return;
    }
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    if (!watch)
        co_return;
    tellSavedReceipt(this, saved);
}

// Asks the server to mail the bill by its id. The checks run from cheapest to dearest: an e-mail
// address, a saved bill, a session, and last the stored picture.
QCoro::Task<> HotelFeesCreateScreen::shareViaEmail()
{
    const QString email = bill().email.trimmed();
    if (email.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Email is required for email sharing"));
        co_return;
    }
    if (m_receiptId.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please save the bill first"));
        co_return;
    }
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired"));
    if (!who)
        co_return;
    // Held by QPointer because the popup may be gone by the time a call returns; it is tested
    // before each finish().
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Sending Email"), false);
    wait->addText(QStringLiteral("Please wait while we send the bill to ") + email + QStringLiteral("..."));
    wait->present();
    const auto watch = m_calls.watch();
    // The mail carries the stored picture: store it first if that failed before.
    if (!m_imageStored) {
        const bool stored = co_await storeImage(who->userId);
        if (!watch)
            co_return;
        if (!stored) {
            // Without the picture no mail is asked for, so the waiting popup is closed here.
            if (wait)
                wait->finish();
            co_return;
        }
    }
    CallOptions options;
    options.slot = QStringLiteral("email");
    options.texts = BillCalls::emailTexts();
    CallInput input;
    input.add(QStringLiteral("action"), QStringLiteral("share_email"))
        .add(QStringLiteral("user_id"), who->userId)
        .add(QStringLiteral("receipt_id"), m_receiptId);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(BillCalls::email, input, options);
    // Closed before the outcome is looked at, so the waiting popup goes away after success,
    // failure and a dropped call alike.
    if (wait)
        wait->finish();
    if (outcome.dropped || !outcome)
        co_return;
    // The address the back end used, which may differ from the field's.
    const QString sentTo = JsonRead::text(*outcome.value, QStringLiteral("email"), email);
    auto *done = new FeePopup(this, QStringLiteral("✓ Done"), false);
    done->addText(QStringLiteral("Bill sent to ") + sentTo + QStringLiteral(" successfully!"));
    done->addButton(QStringLiteral("OK"), {}, true);
    done->present();
}

void HotelFeesCreateScreen::shareViaOther()
{
    const HotelBill b = bill();
    const QByteArray png = pngBytes();
    // A failed drawing is put into the same outcome as a failed share, so one message below covers
    // both.
    ShareService::Outcome out;
    if (png.isEmpty())
        out.error = QStringLiteral("the picture could not be made");
    else
        // The target reads the file when it pleases: it stays until the program closes.
        out = DocumentFiles::share(png, b.fileStem(Clock::nowMs()) + QStringLiteral(".png"),
                                   {{}, QStringLiteral("image/png"), QStringLiteral("Hotel Bill Receipt"), b.message()}, -1);
    // There are three endings: an error is shown, a saved file is named by its path, and a share
    // that reports neither ends without a message.
    if (!out)
        RecordSession::showError(this, QStringLiteral("Error sharing bill: ") + out.error);
    else if (!out.savedPaths.isEmpty())
        RecordSession::showSuccess(this, QStringLiteral("Saved to ") + out.savedPaths.first());
}

void HotelFeesCreateScreen::shareViaWhatsAppToContact()
{
    const HotelBill b = bill();
    if (b.contact.trimmed().isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please enter a contact number in the form first"));
        return;
    }
    if (m_receiptId.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please save the bill first"));
        return;
    }
    // No link comes back when the contact cannot be turned into a chat address, even though it is
    // not blank.
    const std::optional<QUrl> link = WhatsApp::chatLink(b.contact, b.message());
    if (!link) {
        RecordSession::showError(this, QStringLiteral("Please enter a contact number first"));
        return;
    }
    // The chat opens for the guest's number with the bill's text; nothing is
    // claimed as sent: the user sends it there.
    if (AppServices::urlLauncher().open(*link))
        RecordSession::showSuccess(this, QStringLiteral("Opening WhatsApp chat with ") + b.contact.trimmed());
    else
        RecordSession::showError(this, QStringLiteral("WhatsApp could not be opened on this device"));
}

#include "moc_hotel_bill_screen.cpp"
