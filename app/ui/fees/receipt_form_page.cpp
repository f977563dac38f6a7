/*
 * Runs a receipt form from typed fields to a stored and shared receipt, with words, calls and
 * rules taken from m_kind. Field changes go through edited() to refresh(), which redraws the
 * preview and sets the buttons. Until a save, values() reads the fields; saved() then puts a copy
 * in m_saved, and documents, files and messages are made from that copy until resetForm() drops
 * it. The mail and WhatsApp paths need the id a save brings. Coroutines wait on calls and dialogs,
 * so they check that the page still stands, and m_round tells a running save of a reset.
 */
#include "receipt_form_page.h"
#include "ui/button_row.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/gym_receipt.h"
#include "documents/whatsapp_link.h"
#include "platform/url_launcher.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/glass/glass_style.h"
#include "ui/shell/company_logo.h"
#include "ui/image_store.h"
#include "ui/records/record_form.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>

namespace {

// What became of a downloaded receipt, told on the page's snack bar.
void tellSavedReceipt(QWidget *page, const DocumentFiles::Saved &saved)
{
    if (saved.how == DocumentFiles::Saved::How::Failed)
        RecordSession::showError(page, QStringLiteral("Error downloading receipt: ") + saved.message);
    else
        RecordSession::showSuccess(page, saved.message);
}

// The button is made without a parent, so the caller has to place it in a row or column that takes
// it over. A primary button is styled through the "kind" property and the others through a style
// role; applyDesign() relies on this difference.
QPushButton *formButton(const QString &text, const QString &name, MaterialIcon icon, bool primary)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    if (primary) {
        b->setProperty("kind", "primary");
        b->setIcon(Icons::icon(icon, Qt::white, 18));
    } else {
        Theme::setStyleRole(b, QStringLiteral("outlineButton"));
        b->setMinimumHeight(40);
        b->setIcon(Icons::icon(icon, Tokens::textStrong, 18));
    }
    return b;
}

// A text with "%1" for a name or an address; one without stays as it is.
QString with(const QString &format, const QString &name)
{
    // The test keeps QString::arg from warning about a missing marker when a kind's text names
    // nobody.
    return format.contains(QLatin1String("%1")) ? format.arg(name) : format;
}

QString pngAddress(const QByteArray &png) { return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()); }

} // namespace

namespace ReceiptForms {

RecordField field(const char *key, const char *label, RecordFieldKind kind, bool required, const char *hint)
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.kind = kind;
    return f.as(QString::fromUtf8(label), 1, required, QString::fromUtf8(hint));
}

RecordField choice(const char *key, const char *label, QList<RecordChoice> entries, bool required)
{
    return field(key, label, RecordFieldKind::Choice, required).offering(std::move(entries));
}

RecordSection card(const QString &title, QList<RecordField> fields, const QString &shownBy, QList<RecordField> extra, char16_t icon)
{
    RecordSection section;
    section.title = title;
    section.icon = icon;
    section.fields = std::move(fields);
    section.shownBy = shownBy;
    section.extra = std::move(extra);
    return section;
}

// The returned list fills the accent by position, so the order of the shades matters.
Tokens::Accent accentOf(const QColor &primary)
{
    // Shades of the one colour, mixed towards white for the soft ones.
    const auto towardsWhite = [&primary](qreal white) {
        // Each channel moves the given share of its distance to 1: a red of 0.2 with white 0.6
        // becomes 0.2 + 0.8 * 0.6 = 0.68. A share of 0 keeps the colour and 1 gives pure white, so
        // the result stays within 0 to 1.
        return QColor::fromRgbF(primary.redF() + (1 - primary.redF()) * white, primary.greenF() + (1 - primary.greenF()) * white,
                                primary.blueF() + (1 - primary.blueF()) * white);
    };
    return {primary.darker(115), primary, primary, primary.lighter(118), primary, towardsWhite(0.6), towardsWhite(0.7),
            towardsWhite(0.88), towardsWhite(0.94), towardsWhite(0.92), primary.lighter(130)};
}

QList<RecordChoice> yesNo()
{
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    return {{yes, yes, {}}, {no, no, {}}};
}

} // namespace ReceiptForms

// m_calls is built from m_kind, not from the parameter, which has been moved from by then. Members
// are initialised in the order the class declares them, so m_kind has to be declared before
// m_calls.
ReceiptFormPage::ReceiptFormPage(ReceiptFormKind kind, QVariantMap prefill, QWidget *parent)
    : QWidget(parent), m_kind(std::move(kind)), m_prefill(std::move(prefill)), m_calls(this, m_kind.save.texts)
{
    setObjectName(m_kind.page.screenName);
    m_date = Clock::now().date();
    // The order counts: build() makes the view that startValues() writes into, and edited() then
    // works out and draws the result. The account is still empty here; initializeData() brings it
    // and runs edited() again.
    build();
    startValues();
    edited(QString());
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { refresh(); });
    // A logo on its way fills its progress ring as it comes.
    connect(&ImageStore::instance(), &ImageStore::progressed, this, [this](const QUrl &url) {
        if (!m_account.logoPath.isEmpty() && url == LogoRules::logoAddress(m_account.logoPath))
            refresh();
    });
}

ReceiptFormPage::~ReceiptFormPage() = default;

void ReceiptFormPage::build()
{
    ReceiptFormFrame form(this, m_kind.page.title, m_kind.page.icon, m_kind.page.heading);
    // The account is loaded when the page is first shown, not when it is built. The task starts at
    // once and runs on although nobody awaits it.
    connect(form.frame(), &FormPageFrame::firstShown, this, [this] { initializeData(); });
    m_stack = form.stack();
    m_frame = form.frame();
    m_preview = form.preview();
    m_preview->setObjectName(m_kind.page.previewName);
    RecordForm description;
    description.sections = m_kind.cards;
    m_view = new RecordFormView(description);
    // Without a connection setup m_connection is not made here, and refusedOffline() then lets
    // everything through.
    if (m_kind.connection) {
        // The banner over the preview, the mark in the title bar; a change
        // itself says nothing.
        m_connection = new ConnectionWatch(this, m_kind.connection->watch);
        if (QWidget *banner = m_connection->banner())
            form.column()->insertWidget(0, banner);
        if (QLabel *mark = m_connection->mark())
            form.frame()->header()->addTrailing(mark);
    }
    const QString noun = m_kind.buttons.noun;
    // One arg() call fills both markers of the text: the noun "Bill" gives "this bill may have
    // been saved already" and "the list of bills". The plural is made by adding an "s", so a noun
    // has to allow that.
    m_unanswered = new UnansweredSend(
        {noun + QStringLiteral(" may have been saved"),
         QStringLiteral("The last attempt got no answer, so this %1 may have been saved already. "
                        "Saving again first looks for it in the list of %1s.")
             .arg(noun.toLower()),
         noun.toLower(), noun.toLower()},
        this);
    form.column()->addWidget(m_view);
    connect(m_view, &RecordFormView::edited, this, [this](const QString &key) { edited(key); });
    setFrozen(false);

    m_save = formButton(m_kind.buttons.save, QStringLiteral("save") + noun, MaterialIcon(0xe161), true);
    m_reset = formButton(m_kind.buttons.reset, QStringLiteral("reset") + noun, Icons::refresh, false);
    m_share = formButton(m_kind.buttons.share, QStringLiteral("share") + noun, Icons::share, true);
    if (m_kind.buttons.savingRing) {
        m_saveRing = new ButtonRing(m_save, 20, Qt::white, ButtonRing::Place::Alone);
        m_saveRing->setObjectName(QStringLiteral("submitRing"));
    }
    // Each pair in two equal halves, narrow windows too.
    auto *row = m_kind.buttons.saveFirst ? new ButtonRow({m_save, m_reset}, 8) : new ButtonRow({m_reset, m_save}, 8);
    row->setEqualShares(true);
    form.column()->addWidget(row);
    m_savedNote = new QLabel(m_kind.buttons.savedNote);
    m_savedNote->setObjectName(QStringLiteral("savedNote"));
    Theme::setText(m_savedNote, Tokens::Type::bodySmall, Tokens::success);
    m_savedNote->hide();
    // m_download is made just for kinds that ask for it, which is why the download, mail and
    // WhatsApp steps test it for null before switching it off.
    if (m_kind.buttons.download) {
        // Download and Share side by side, the note under them.
        m_download = formButton(QStringLiteral("Download"), QStringLiteral("download") + noun, MaterialIcon(0xf090), false);
        connect(m_download, &QPushButton::clicked, this, [this] { downloadPdf(); });
        auto *shareRow = new ButtonRow({m_download, m_share}, 8);
        shareRow->setEqualShares(true);
        form.column()->addWidget(shareRow);
        form.column()->addWidget(m_savedNote);
    } else {
        // The note under the save, Share alone across the page.
        form.column()->addWidget(m_savedNote);
        form.column()->addWidget(m_share);
    }
    // Under the buttons, near Save: the room it keeps for itself makes no
    // gap between the rows of buttons.
    form.column()->addWidget(m_unanswered->note());
    form.column()->addStretch();
    connect(m_save, &QPushButton::clicked, this, [this] { saveReceipt(); });
    connect(m_reset, &QPushButton::clicked, this, &ReceiptFormPage::resetForm);
    // What decides is the stored receipt's id, as the mail and WhatsApp calls name the receipt by
    // it. Without one, a kind with a title for the question is offered to save first, and the
    // others get an error.
    connect(m_share, &QPushButton::clicked, this, [this] {
        if (!m_receiptId.isEmpty())
            showSharePopup();
        else if (!m_kind.buttons.saveFirstTitle.isEmpty())
            askSaveFirst();
        else
            RecordSession::showError(this, m_kind.says.notSaved);
    });
    form.finish();
}

QString ReceiptFormPage::value(const QString &key) const { return m_view->value(key); }

void ReceiptFormPage::fill(const QString &key, const QString &value) { m_view->setValue(key, value); }

FormField *ReceiptFormPage::field(const QString &key) const { return m_view->field(key); }

// Does what a user's change does: the value is written, then worked out and drawn. The
// m_kind.edited hook runs inside that step, so a hook that called this would enter edited() again;
// fill() does not call edited() itself.
void ReceiptFormPage::setValue(const QString &key, const QString &value)
{
    fill(key, value);
    edited(key);
}

// An empty key stands for the form as a whole (at the start, once the account is loaded, after a
// reset), a set one for the field that changed.
void ReceiptFormPage::edited(const QString &key)
{
    // A saved receipt is frozen: nothing is worked out for it again.
    if (!isSaved() && m_kind.edited)
        m_kind.edited(*this, key);
    refresh();
}

void ReceiptFormPage::startValues()
{
    // These starting values overwrite what the fields hold, whereas the defaults further down go
    // just into fields still empty. The defaults therefore come last, and a starting value or the
    // month wins over a default for the same key.
    for (const auto &[key, v] : m_kind.startWith)
        fill(key, v);
    // The month is padded to two digits, so March is filled in as "03".
    if (!m_kind.monthKey.isEmpty())
        fill(m_kind.monthKey, QStringLiteral("%1").arg(Clock::now().date().month(), 2, 10, QLatin1Char('0')));
    for (const auto &[key, v] : m_kind.defaults)
        if (value(key).isEmpty())
            fill(key, v);
    // Taken again because a reset can come on a later day than the one the page was opened on.
    m_date = Clock::now().date();
}

QCoro::Task<> ReceiptFormPage::initializeData()
{
    // Taken before the work starts and tested before the members are used again, since the page
    // may be gone by then.
    const auto watch = m_calls.watch();
    const SignedInUser user = UserDataStore::signedInUser();
    // This way out leaves m_loading as it is, so refresh() does not switch to the form for a user
    // without an id.
    if (user.userId.isEmpty()) {
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
        co_return;
    }
    // The account's own details; what it lacks stays empty.
    m_account = ReceiptAccount::load(user.email, user.selectedTemplate);
    if (!watch)
        co_return;
    // The design needs the template id just loaded. The prefill follows, and edited() comes last
    // so that the amounts and texts it works out rest on the prefilled values and the preview
    // shows them with the account's details.
    applyDesign();
    if (!m_prefill.isEmpty() && m_kind.prefill)
        m_kind.prefill(*this, m_prefill);
    m_loading = false;
    edited(QString());
}

void ReceiptFormPage::applyDesign()
{
    if (!m_kind.page.designColours)
        return;
    const QColor primary = ReceiptTemplates::colors(m_account.business.templateId).primary;
    m_frame->setAccent(ReceiptForms::accentOf(primary));
    // The cards were built before the template was known, so their titles and marks are recoloured
    // one by one; a card without a title or a mark is passed over.
    for (SectionCard *card : m_view->cards()) {
        if (QLabel *title = card->titleLabel())
            Theme::setText(title, Tokens::Forms::sectionTitle, primary);
        // A card's mark was drawn before the account's design was known.
        if (QWidget *badge = card->findChild<QWidget *>(QStringLiteral("sectionIcon")))
            for (GlassIconLabel *mark : badge->findChildren<GlassIconLabel *>())
                mark->setColor(primary);
    }
    for (QPushButton *button : {m_save, m_share}) {
        // An invalid QVariant removes the "kind" property that formButton() set. If it stayed, the
        // primary style would compete with the role and colours given next.
        button->setProperty("kind", QVariant());
        Theme::setStyleRole(button, QStringLiteral("promptFilled"));
        button->setMinimumHeight(42);
        Theme::setRoleColors(button, primary, primary.darker(112));
    }
}

ReceiptFormValues ReceiptFormPage::fromFields() const
{
    ReceiptFormValues v;
    const QHash<QString, QString> held = m_view->values();
    // Copies what the view holds as text, nothing checked or trimmed; the checks come from
    // m_kind.problem at the save, and readers trim where they need to.
    for (auto it = held.begin(); it != held.end(); ++it)
        v.fields.insert(it.key(), it.value());
    // A receipt dated when it is saved shows today's date until then.
    v.date = m_kind.save.datedAtSave ? Clock::now().date() : m_date;
    return v;
}

// The one switch between the live form and the saved receipt. Code that shows or sends a receipt
// goes through here, not through fromFields(), so that after a save it gets the stored values with
// their id and date.
ReceiptFormValues ReceiptFormPage::values() const { return m_saved ? *m_saved : fromFields(); }

ReceiptDocument ReceiptFormPage::document() const { return m_kind.document(values(), m_account.withLogo()); }

QByteArray ReceiptFormPage::pdfBytes() const
{
    // A kind may lay out its PDF differently from the preview through m_kind.printed; the preview
    // and the picture keep to document().
    return ReceiptOutput::pdf(m_kind.printed ? m_kind.printed(values(), m_account.withLogo()) : document());
}

QByteArray ReceiptFormPage::pngBytes() const
{
    // A kind's fixed width makes the picture the same in every window. With a width of 0 the
    // picture takes the preview's present width, and its lines break as they do on the screen.
    const qreal width = m_kind.save.pictureWidth > 0 ? m_kind.save.pictureWidth : m_preview->bodyWidth();
    return ReceiptOutput::png(document(), width, m_kind.save.pictureScale);
}

void ReceiptFormPage::refresh()
{
    // The kind's hook runs first so that what it changes is already in the document drawn next.
    if (m_kind.refreshed)
        m_kind.refreshed(*this);
    m_preview->setDocument(document());
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    // m_saving spans the whole of saveReceipt(), with the session check and the picture; the
    // "save" slot covers the call itself. Either one counts as saving.
    const bool saving = m_saving || m_calls.isBusy(QStringLiteral("save"));
    if (m_saveRing)
        m_saveRing->setRunning(saving); // the words off while it turns
    // With a ring turning, the text is left to the ring. Otherwise a saved receipt shows the saved
    // words, a running save its own words if the kind has some, and the rest the plain save words.
    if (!m_saveRing || !saving)
        m_save->setText(isSaved() ? m_kind.buttons.saved : saving && !m_kind.buttons.saving.isEmpty() ? m_kind.buttons.saving : m_kind.buttons.save);
    // A running save switches the button off in every kind. After a save it stays on just where
    // saveStaysOn is set, and a press then ends in the "already saved" message of saveReceipt().
    m_save->setEnabled(!saving && (!isSaved() || m_kind.buttons.saveStaysOn));
    m_reset->setEnabled(!saving || m_kind.buttons.resetWhileSaving);
    if (m_kind.buttons.shareNeedsSave)
        m_share->setEnabled(!m_receiptId.isEmpty());
    m_savedNote->setVisible(isSaved() && !m_kind.buttons.savedNote.isEmpty());
}

void ReceiptFormPage::setFrozen(bool frozen)
{
    m_view->setFrozen(frozen);
}

void ReceiptFormPage::resetForm()
{
    // A new receipt is begun: what the last one became is no longer asked.
    ++m_round;
    m_unanswered->setUnanswered(false);
    // An empty m_kind.cleared list means that every field is emptied; otherwise the fields not
    // listed keep their text for the next receipt.
    for (const RecordField &def : m_view->description().fields())
        if (m_kind.cleared.isEmpty() || m_kind.cleared.contains(def.key))
            m_view->setValue(def.key, QString());
    m_notes.clear();
    // The saved copy and its id have to go before the redraw below, or values() would still return
    // the old receipt and the preview would show it.
    m_saved.reset();
    m_receiptId.clear();
    m_imageStored = false;
    setFrozen(false);
    startValues();
    // edited() lets the kind work out its amounts again and then redraws; kinds that do not want
    // this after a reset get the redraw alone.
    if (m_kind.resetWorksOut)
        edited(QString());
    else
        refresh();
    RecordSession::showSuccess(this, m_kind.says.reset);
}

bool ReceiptFormPage::refusedOffline()
{
    if (!m_connection || m_connection->isOnline())
        return false;
    SnackBar::show(this, m_kind.connection->refused, {.color = SnackBar::warningColor, .durationMs = 4000, .connection = SnackBar::Style::Connection::Lost});
    return true;
}

QCoro::Task<> ReceiptFormPage::saveReceipt()
{
    if (refusedOffline())
        co_return;
    if (isSaved()) {
        RecordSession::showError(this, m_kind.says.alreadySaved);
        co_return;
    }
    if (m_saving || m_calls.isBusy(QStringLiteral("save")))
        co_return;
    // The values are read once, before the first wait. What is checked, sent, drawn in the picture
    // and kept as the saved receipt is this copy, even if the fields change while the calls run.
    ReceiptFormValues v = fromFields();
    if (const QString problem = m_kind.problem(v); !problem.isEmpty()) {
        RecordSession::showError(this, problem);
        co_return;
    }
    // Busy from here to the end, whichever way it ends: the session check
    // and the picture wait too, and a second press starts nothing.
    m_saving = true;
    const int round = m_round;
    refresh();
    // Runs at whichever co_return ends the save. The page can be deleted while the coroutine is
    // suspended, so the guard holds a QPointer and does nothing once the page is gone.
    const auto idle = qScopeGuard([self = QPointer<ReceiptFormPage>(this)] {
        if (self) {
            self->m_saving = false;
            self->refresh();
        }
    });
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, m_kind.says.sessionLost);
    if (!who)
        co_return;
    // The session check may take the save past midnight, so the date is read again after it and
    // before the fields to send are made.
    if (m_kind.save.datedAtSave)
        v.date = Clock::now().date();
    CallInput input;
    QHash<QString, QString> sent;
    for (const auto &[k, fieldValue] : m_kind.saveFields(v, who->userId, m_account.business.templateId)) {
        input.add(k, fieldValue);
        // A plain text copy of what goes out, kept for comparison: if no answer comes,
        // mayGoAgain() looks for these values in the list. A value without a text form is held as
        // an empty string.
        sent.insert(k, JsonRead::textForm(fieldValue).value_or(QString()));
    }
    // The last attempt may have been stored, so sending again at once could store the receipt
    // twice. A receipt found in the list is taken as saved under its id and nothing is sent;
    // otherwise the save goes on just when Again says to send.
    if (m_unanswered->isUnanswered()) {
        QPointer<ReceiptFormPage> self(this);
        const std::optional<Again> again = co_await mayGoAgain(who->userId, sent);
        if (!self || !again)
            co_return;
        if (again->stored) {
            co_await savedUnlessReset(round, v, again->storedId, m_unanswered->foundStored(), who->userId);
            co_return;
        }
        if (!again->send)
            co_return;
    }
    if (!m_kind.save.pictureField.isEmpty()) {
        // The picture goes with the save: no receipt is stored without it.
        const qreal width = m_kind.save.pictureWidth > 0 ? m_kind.save.pictureWidth : m_preview->bodyWidth();
        // Drawn from v and not through pngBytes(), which would read the fields anew and could show
        // something other than what this call sends. The width follows the same rule as there.
        const QByteArray png = ReceiptOutput::png(m_kind.document(v, m_account.withLogo()), width, m_kind.save.pictureScale);
        if (png.isEmpty()) {
            RecordSession::showError(this, m_kind.says.captureFailed);
            co_return;
        }
        input.add(m_kind.save.pictureField, pngAddress(png));
    }
    CallOptions options;
    // refresh() asks for this slot by name, so the two names have to match.
    options.slot = QStringLiteral("save");
    options.busy = offWhileSaving();
    m_save->setEnabled(false);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_kind.save.call, input, options);
    if (outcome.dropped)
        co_return;
    if (!outcome && m_round != round) {
        // Said by the call; the form begun since is not the one sent.
        refresh();
        co_return;
    }
    if (!outcome) {
        // It went out and no answer came: the receipt may be stored already.
        if (outcome.failure.mayHaveBeenDone()) {
            // Together with the flag these are what the next press needs: the values to look for
            // and the date whose month is searched. They are kept just for a failure that may have
            // been carried out; a plain refusal leaves the flag as it was.
            m_unansweredSent = sent;
            m_unansweredDate = v.date;
            m_unanswered->setUnanswered(true);
        }
        refresh();
        co_return;
    }
    const QString id = JsonRead::text(*outcome.value, QStringLiteral("receipt_id"));
    // A kind without words for a missing id accepts such an answer: the receipt then counts as
    // saved with an empty id, and showSharePopup() returns without opening.
    if (id.isEmpty() && !m_kind.says.noId.isEmpty()) {
        RecordSession::showError(this, m_kind.says.noId);
        refresh();
        co_return;
    }
    co_await savedUnlessReset(round, v, id, m_kind.says.saved, who->userId);
}

// With resetWhileSaving the reset button stays on during a save, which is the case m_round is
// there for.
QList<QWidget *> ReceiptFormPage::offWhileSaving() const
{
    if (m_kind.buttons.resetWhileSaving)
        return {m_save};
    return {m_save, m_reset};
}

// The parameters are taken by value because a coroutine keeps them across its waits, where a
// reference could outlive what it refers to.
QCoro::Task<> ReceiptFormPage::savedUnlessReset(int round, ReceiptFormValues v, QString id, QString said, QString userId)
{
    if (m_round == round) {
        co_await saved(std::move(v), std::move(id), std::move(said), std::move(userId));
        co_return;
    }
    // Reset while the save was on its way: the receipt sent is stored and
    // said so, the new form stays as the user has it.
    RecordSession::showSuccess(this, said);
    refresh();
}

QCoro::Task<> ReceiptFormPage::saved(ReceiptFormValues v, QString id, QString said, QString userId)
{
    m_unanswered->setUnanswered(false);
    m_receiptId = id;
    // From here on the saved receipt is what every document shows.
    v.receiptId = id;
    // The id goes into the copy before the copy is kept, so the redraw below and the picture
    // stored next already carry it.
    m_saved = v;
    setFrozen(true);
    refresh();
    RecordSession::showSuccess(this, said);
    // The picture can be stored just after the save, as its call names the receipt by id. A
    // failure here does not undo the save: the share popup opens all the same, and m_imageStored
    // stays false so that mailing can try again.
    if (m_kind.save.pictureCall) {
        const auto watch = m_calls.watch();
        co_await storeImage(userId);
        if (!watch)
            co_return;
    }
    showSharePopup();
}

QCoro::Task<std::optional<ReceiptFormPage::Again>> ReceiptFormPage::mayGoAgain(QString userId, QHash<QString, QString> sent)
{
    using Found = UnansweredSend::Found;
    QPointer<ReceiptFormPage> self(this);
    // Stays at Unsure when the kind has no list call or the call fails, and afterLooking() then
    // decides without a finding.
    Found found = Found::Unsure;
    QJsonObject match;
    if (m_kind.receiptList) {
        // Looks in the month of the unanswered attempt, not the present one: a receipt sent on 31
        // January and tried again on 1 February is searched for under "01" and January's year.
        const auto [shape, input] = m_kind.receiptList(userId, QStringLiteral("%1").arg(m_unansweredDate.month(), 2, 10, QLatin1Char('0')),
                                                       QString::number(m_unansweredDate.year()));
        CallOptions options;
        options.slot = QStringLiteral("lookFor");
        options.busy = offWhileSaving();
        // A failed look is no error for the user; it leaves the result unsure.
        options.showErrors = false;
        const CallOutcome<QJsonObject> outcome = co_await m_calls.run(shape, input, options);
        if (outcome.dropped)
            co_return std::nullopt;
        if (outcome) {
            QList<QJsonObject> listed;
            for (const QJsonValue &r : outcome.value->value(QStringLiteral("receipts")).toArray())
                if (r.isObject())
                    listed.append(r.toObject());
            // The picture sent whole is stored by a name of the back end's.
            const QStringList ignored{m_kind.save.pictureField, QStringLiteral("user_id")};
            found = UnansweredSend::lookIn(listed, m_kind.nameKey, m_unansweredSent, ignored, &match);
        }
    }
    // Also told whether the form still holds exactly what was sent last time, since a form changed
    // in between is a different receipt from the one looked for.
    const UnansweredSend::Next next
        = co_await m_unanswered->afterLooking(this, found, sent == m_unansweredSent, m_unansweredSent.value(m_kind.nameKey));
    if (!self)
        co_return std::nullopt;
    // Both flags can be false, and the caller then stops without saving. That differs from an
    // empty result, which means the look was dropped or the page is gone.
    Again again;
    again.send = next == UnansweredSend::Next::Send;
    again.stored = next == UnansweredSend::Next::Stored;
    if (again.stored)
        again.storedId = JsonRead::textForm(match.value(QStringLiteral("id"))).value_or(QString());
    co_return again;
}

// Needs m_receiptId and a set pictureCall, which is dereferenced below. A kind whose mail has
// storesPicture must therefore have a pictureCall too, because shareViaEmail() comes here without
// testing for it.
QCoro::Task<bool> ReceiptFormPage::storeImage(QString userId)
{
    const QByteArray png = pngBytes();
    if (png.isEmpty()) {
        RecordSession::showError(this, m_kind.says.captureFailed);
        co_return false;
    }
    CallInput input;
    input.add(QStringLiteral("receipt_id"), m_receiptId).add(QStringLiteral("user_id"), userId).add(QStringLiteral("image"), pngAddress(png));
    CallOptions options;
    options.slot = QStringLiteral("image");
    options.texts = m_kind.save.pictureTexts;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(*m_kind.save.pictureCall, input, options);
    if (outcome.dropped)
        co_return false;
    m_imageStored = bool(outcome);
    co_return m_imageStored;
}

void ReceiptFormPage::showSharePopup()
{
    if (m_receiptId.isEmpty())
        return;
    auto *popup = new Popup(this, m_kind.share.title);
    popup->setObjectName(QStringLiteral("share") + m_kind.buttons.noun);
    for (const QString &line : m_kind.share.linesBefore)
        popup->addText(line);
    const QColor primary = ReceiptTemplates::colors(m_account.business.templateId).primary;
    const QString contact = values().text("contact").trimmed();
    // With a note such as "Sent to %1" the contact is put in its place; without a contact the
    // kind's noContact words stand in.
    const QString contactNote = contact.isEmpty() ? m_kind.share.noContact : with(m_kind.share.noteAfter, contact);
    QHBoxLayout *row = m_kind.share.row ? new QHBoxLayout : nullptr;
    for (const ReceiptShareOption &option : m_kind.share.options) {
        // Copied so that the button's handler holds the value itself and not a reference into the
        // list being walked.
        const ReceiptShareAction action = option.action;
        QPushButton *b = popup->addChoice(option.text, option.icon, option.colour.value_or(primary), [this, action] {
            switch (action) {
            case ReceiptShareAction::DownloadPdf: downloadPdf(); break;
            case ReceiptShareAction::DownloadImage: downloadImage(); break;
            case ReceiptShareAction::Email: shareViaEmail(); break;
            case ReceiptShareAction::ShareFile: shareFile(); break;
            case ReceiptShareAction::WhatsApp: shareViaWhatsApp(); break;
            }
        });
        b->setObjectName(option.text.trimmed());
        if (option.action == ReceiptShareAction::WhatsApp && !m_kind.whatsApp.call)
            b->setToolTip(contactNote);
        if (row) {
            // addChoice() has already put the button in the popup's column. It is taken out of
            // that layout, though it keeps its parent, and set in the row that is added after the
            // loop.
            popup->body()->removeWidget(b);
            row->addWidget(b);
        }
    }
    if (row)
        popup->body()->addLayout(row);
    if (!m_kind.share.noteAfter.isEmpty())
        popup->addText(m_kind.share.noteAfter.contains(QLatin1String("%1")) ? contactNote : m_kind.share.noteAfter);
    popup->addButton(QStringLiteral("Close"), {});
    popup->present();
}

void ReceiptFormPage::askSaveFirst()
{
    auto *popup = new Popup(this, m_kind.buttons.saveFirstTitle);
    popup->setObjectName(QStringLiteral("saveFirst"));
    popup->addText(m_kind.buttons.saveFirstText);
    popup->addButton(QStringLiteral("Cancel"), {});
    // "&" is shown as written, not taken as a shortcut's mark.
    QString button = m_kind.buttons.saveFirstButton;
    button.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Nothing more is needed for the sharing half: a save that succeeds ends in saved(), which
    // opens the share popup.
    popup->addButton(button, [this] { saveReceipt(); }, true)->setObjectName(QStringLiteral("saveAndShare"));
    popup->present();
}

bool ReceiptFormPage::hasName()
{
    // A kind without words for a missing name does not ask for one, and its files go out unnamed.
    if (m_kind.says.noName.isEmpty() || !values().fields.value(m_kind.nameKey).trimmed().isEmpty())
        return true;
    RecordSession::showError(this, m_kind.says.noName);
    return false;
}

QCoro::Task<> ReceiptFormPage::downloadPdf() { return download(false); }

QCoro::Task<> ReceiptFormPage::downloadImage() { return download(true); }

QCoro::Task<> ReceiptFormPage::download(bool picture)
{
    if (!hasName())
        co_return;
    const auto watch = m_calls.watch();
    const ReceiptFormValues v = values();
    // A reference into m_kind, read just before the wait below; the request gets its own copies of
    // the texts.
    const ReceiptFormFile &file = picture ? m_kind.files.image : m_kind.files.pdf;
    DocumentFiles::SaveRequest request;
    request.bytes = picture ? pngBytes() : pdfBytes();
    request.fileName = m_kind.files.stem(v, Clock::nowMs(), false) + (picture ? QStringLiteral(".png") : QStringLiteral(".pdf"));
    request.title = file.title;
    request.extension = picture ? QStringLiteral("png") : QStringLiteral("pdf");
    request.mimeType = picture ? QStringLiteral("image/png") : QStringLiteral("application/pdf");
    const QString name = v.fields.value(m_kind.nameKey).trimmed();
    request.subject = with(file.subject, name);
    request.text = with(file.text, name);
    // Checked before the save dialog opens, so that the user is not asked for a place for an empty
    // file.
    if (request.bytes.isEmpty()) {
        RecordSession::showError(this, picture ? m_kind.says.captureFailed : QStringLiteral("Error downloading receipt: the PDF could not be made"));
        co_return;
    }
    if (m_download)
        m_download->setEnabled(false);
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    if (!watch)
        co_return;
    if (m_download)
        m_download->setEnabled(true);
    tellSavedReceipt(this, saved);
}

void ReceiptFormPage::shareFile()
{
    if (!hasName())
        return;
    const ReceiptFormValues v = values();
    const QString name = v.fields.value(m_kind.nameKey).trimmed();
    // Kinds without a sharing text of their own send the WhatsApp message, where there is one.
    const QString text = m_kind.files.shared.text.isEmpty() && m_kind.whatsApp.message ? m_kind.whatsApp.message(v) : with(m_kind.files.shared.text, name);
    const bool picture = m_kind.files.sharesImage;
    const QByteArray bytes = picture ? pngBytes() : pdfBytes();
    ShareService::Outcome out;
    // Nothing is shared without bytes; the reason is put in the outcome so that the one report
    // below tells it like a failed share.
    if (bytes.isEmpty())
        out.error = picture ? QStringLiteral("the picture could not be made") : QStringLiteral("the PDF could not be made");
    else
        out = DocumentFiles::share(bytes, m_kind.files.stem(v, Clock::nowMs(), true) + (picture ? QStringLiteral(".png") : QStringLiteral(".pdf")),
                                   {{}, picture ? QStringLiteral("image/png") : QStringLiteral("application/pdf"), with(m_kind.files.shared.subject, name), text},
                                   m_kind.files.sharedKeptMs);
    if (!out)
        RecordSession::showError(this, m_kind.files.shareFailedPrefix + out.error);
    else if (!out.savedPaths.isEmpty())
        RecordSession::showSuccess(this, out.savedMessage());
}

QCoro::Task<> ReceiptFormPage::shareViaEmail()
{
    const QString email = values().text("email").trimmed();
    if (email.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Email is required for email sharing"));
        co_return;
    }
    if (m_receiptId.isEmpty()) {
        RecordSession::showError(this, m_kind.says.notSaved);
        co_return;
    }
    if (refusedOffline())
        co_return;
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired"));
    if (!who)
        co_return;
    // A QPointer, because the popup may be gone before the picture and the mail are done; it is
    // tested each time before it is finished.
    QPointer<Popup> wait = new Popup(this, m_kind.email.waitTitle, false);
    wait->addText(with(m_kind.email.waitText, email));
    wait->present();
    const auto watch = m_calls.watch();
    // The mail carries the stored picture: stored first if that failed before.
    if (m_kind.email.storesPicture && !m_imageStored) {
        const bool stored = co_await storeImage(who->userId);
        if (!watch)
            co_return;
        if (!stored) {
            if (wait)
                wait->finish();
            co_return;
        }
    }
    CallOptions options;
    options.slot = QStringLiteral("email");
    options.texts = m_kind.email.texts;
    // Where the outcome has a popup of its own, the call keeps quiet, or a failure would be told
    // twice.
    options.showErrors = !m_kind.email.resultPopup;
    if (m_download)
        options.busy = {m_share, m_download};
    CallInput input;
    if (!m_kind.email.action.isEmpty())
        input.add(QStringLiteral("action"), m_kind.email.action);
    input.add(QStringLiteral("user_id"), who->userId).add(QStringLiteral("receipt_id"), m_receiptId);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_kind.email.call, input, options);
    if (wait)
        wait->finish();
    // Without a result popup the call has already told its failure, so there is nothing left to
    // show.
    if (outcome.dropped || (!outcome && !m_kind.email.resultPopup))
        co_return;
    auto *done = new Popup(this, outcome ? m_kind.email.doneTitle : QStringLiteral("Failed to Send"), m_kind.email.doneDismissible);
    done->setObjectName(QStringLiteral("emailResult"));
    if (!outcome) {
        Theme::setText(done->addText(ApiErrors::forDisplay(outcome.failure.message)), Tokens::Type::body, Tokens::error);
    } else {
        // The address the back end used, which may differ from the field's.
        const QString sentTo = m_kind.email.addressFromAnswer ? JsonRead::text(*outcome.value, QStringLiteral("email"), email) : email;
        for (const QString &line : m_kind.email.doneLines) {
            QLabel *label = done->addText(with(line, sentTo), line == QLatin1String("%1"));
            if (m_kind.email.resultPopup)
                Theme::setText(label, Tokens::Type::body, Tokens::success);
        }
    }
    done->addButton(m_kind.email.doneButton, {}, true);
    done->present();
    if (outcome && !m_kind.email.sentSaid.isEmpty()) {
        // This message goes by the answer's address and then the kind's fallback words; the
        // address typed in the form is not used here.
        const QString answered = JsonRead::text(*outcome.value, QStringLiteral("email")).trimmed();
        RecordSession::showSuccess(this, with(m_kind.email.sentSaid, answered.isEmpty() ? m_kind.email.sentSaidFallback : answered));
    }
}

// Has two ways: a kind without a back end call opens the chat directly, while the others get the
// message from the call and share the picture with it, or open a chat link when the picture cannot
// be had or shared.
QCoro::Task<> ReceiptFormPage::shareViaWhatsApp()
{
    const ReceiptFormValues v = values();
    const QString contact = v.text("contact").trimmed();
    if (contact.isEmpty()) {
        RecordSession::showError(this, m_kind.whatsApp.noContact);
        co_return;
    }
    if (m_receiptId.isEmpty()) {
        RecordSession::showError(this, m_kind.says.notSaved);
        co_return;
    }
    if (!m_kind.whatsApp.call) {
        openChat();
        co_return;
    }
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired"));
    if (!who)
        co_return;
    CallOptions options;
    options.slot = QStringLiteral("whatsapp");
    options.texts = m_kind.whatsApp.texts;
    options.busy = {m_share};
    if (m_download)
        options.busy.append(m_download);
    const CallInput input{{QStringLiteral("action"), QStringLiteral("share_whatsapp")},
                          {QStringLiteral("user_id"), who->userId},
                          {QStringLiteral("receipt_id"), m_receiptId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(*m_kind.whatsApp.call, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    const QString message = JsonRead::text(*outcome.value, QStringLiteral("message"));
    const QString imageUrl = JsonRead::text(*outcome.value, QStringLiteral("image_url"));
    // The picture is a protected file of the service host: fetched with the
    // session's token and a time limit; anything else falls back to the link.
    if (m_kind.whatsApp.picture && JsonRead::isTrue(outcome.value->value(QStringLiteral("has_image"))) && imageUrl.startsWith(QLatin1Char('/'))) {
        const auto watch = m_calls.watch();
        CallInput fetch;
        fetch.pathSuffix = imageUrl;
        const CallReply<QJsonObject> picture = co_await Calls::perform(*m_kind.whatsApp.picture, fetch, m_kind.whatsApp.texts);
        if (!watch)
            co_return;
        // A failed fetch or a body that is no valid picture is not reported; the code runs on to
        // the chat link, so the user can still send the message.
        if (!picture.failure && ReceiptImages::isValid(picture.result.body)) {
            const ShareService::Outcome out = DocumentFiles::share(
                picture.result.body, with(m_kind.whatsApp.pictureName, QString::number(Clock::nowMs())), {{}, QStringLiteral("image/png"), m_kind.whatsApp.subject, message}, 5000);
            if (out) {
                // Saved paths mean the picture was put into files, and the user is told where; a
                // share without them needs no words.
                if (!out.savedPaths.isEmpty())
                    RecordSession::showSuccess(this, out.savedMessage());
                co_return;
            }
        }
    }
    const std::optional<QUrl> link = WhatsApp::chatLink(contact, message);
    if (!link) {
        RecordSession::showError(this, m_kind.whatsApp.chatFailed);
        co_return;
    }
    const QString failed = m_kind.whatsApp.chatFailed;
    DocumentFiles::openLink(this, *link, [this, failed](bool opened) {
        if (!opened)
            RecordSession::showError(this, failed);
    });
}

void ReceiptFormPage::openChat()
{
    const ReceiptFormValues v = values();
    // Uses the kind's message, which has to be set for kinds without a WhatsApp call. No link
    // comes back for a contact that cannot be made into one, and that is told as a bad contact,
    // apart from a link that would not open.
    const std::optional<QUrl> link = WhatsApp::chatLink(v.text("contact"), m_kind.whatsApp.message(v));
    if (!link) {
        RecordSession::showError(this, m_kind.whatsApp.badContact);
        return;
    }
    // The chat opens for the party's number with the receipt's text; nothing
    // is claimed as sent (the user sends it there), nor opened before a
    // handler took the link.
    const QString opened = m_kind.whatsApp.chatOpened.isEmpty() ? QString() : m_kind.whatsApp.chatOpened + v.text("contact").trimmed();
    const QString failed = m_kind.whatsApp.chatFailed;
    DocumentFiles::openLink(this, *link, [this, opened, failed](bool taken) {
        if (!taken)
            RecordSession::showError(this, failed);
        else if (!opened.isEmpty())
            RecordSession::showSuccess(this, opened);
    });
}

#include "moc_receipt_form_page.cpp"
