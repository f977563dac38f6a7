/*
 * Lists one month's gym receipts as cards and lets the user view, download, share, e-mail or
 * delete the selected one. Loading stores the user id and the receipts; the later requests send
 * that id, and redraws are made from the stored receipts. Pictures are fetched one receipt at a
 * time into a cache shared by the details popup, zoom, share and download, with the last fetch's
 * error kept beside it. The methods that talk to the back end are coroutines, so after a wait they
 * check that the screen still wants the answer before touching its state.
 */
#include "gym_receipt_list_screen.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/fee_reminders.h"
#include "documents/gym_receipt.h"
#include "documents/money_text.h"
#include "gym_fee_calls.h"
#include "ui/document_files.h"
#include "ui/fees/fee_cards.h"
#include "ui/fees/fee_popup.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/image_viewer.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Reads one text from a receipt, with the fallback for what the back end did not send. Keys and
// fallbacks go through Latin-1, so keep both to plain ASCII.
QString text(const QJsonObject &o, const char *key, const char *fallback = "")
{
    return JsonRead::text(o, QString::fromLatin1(key), QString::fromLatin1(fallback));
}
// Goes through whole paise so that amounts look alike however they were sent: 499.5 becomes 49950
// paise and shows as 499.50.
QString paidText(const QJsonObject &r) { return MoneyText::twoDecimals(MoneyText::paiseOr0(r.value(QStringLiteral("amount_paid")))); }
// Takes the id as a number or as digits in a text. Anything else gives no id, and the buttons and
// the double click then do nothing for that receipt.
std::optional<qint64> idOf(const QJsonObject &r) { return JsonRead::numberOrDigits(r.value(QStringLiteral("id"))); }
} // namespace

// Builds the filters, the list with its empty notice, and the row of actions. No request is sent
// from here; the first load waits for the frame to be shown.
GymReceiptListScreen::GymReceiptListScreen(QWidget *parent) : QWidget(parent), m_calls(this, GymFeeCalls::receiptListTexts())
{
    setObjectName(QStringLiteral("GymReceiptListScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Gym Receipts"), MaterialIcon(0xef6e));
    if (const auto who = RecordSession::current())
        frame->header()->setSubtitle(who->email);
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    // By the time this fires the month and year boxes and the list exist, which loadReceipts
    // relies on.
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadReceipts(); });
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *filters = new SectionCard({QStringLiteral("Filter Receipts")});
    auto *grid = new QGridLayout;
    m_month = new QComboBox;
    m_month->setObjectName(QStringLiteral("month"));
    for (const GymReceipt::Choice &m : GymReceipt::months())
        m_month->addItem(m.label, m.value);
    const QDate today = Clock::now().date();
    // Months count from 1 and box rows from 0, so March, month 3, is row 2. This holds as long as
    // GymReceipt::months() starts with January.
    m_month->setCurrentIndex(today.month() - 1);
    m_year = new QComboBox;
    m_year->setObjectName(QStringLiteral("year"));
    // Offers six years, newest first: in 2025 the rows run from 2025 down to 2020. The first row
    // is the current year and so the one selected at the start.
    for (int y = today.year(); y >= today.year() - 5; --y)
        m_year->addItem(QString::number(y), QString::number(y));
    m_apply = new QPushButton(QStringLiteral("Apply Filters"));
    m_apply->setObjectName(QStringLiteral("applyFilters"));
    m_apply->setProperty("kind", "primary");
    m_apply->setIcon(Icons::icon(MaterialIcon(0xef4f), Qt::white, 18));
    grid->addWidget(m_month, 0, 0);
    grid->addWidget(m_year, 0, 1);
    grid->addWidget(m_apply, 1, 0, 1, 2);
    filters->body()->addLayout(grid);
    layout->addWidget(filters);
    connect(m_apply, &QPushButton::clicked, this, [this] { loadReceipts(); });

    m_stack = new QStackedWidget;
    m_list = new FeeCards::List;
    m_list->setObjectName(QStringLiteral("receipts"));
    m_empty = new QLabel(QStringLiteral("No receipts found\nTry changing your filters"));
    m_empty->setAlignment(Qt::AlignCenter);
    Theme::setText(m_empty, Tokens::Type::body, Tokens::mutedText);
    // Two pages share one place: the list and the notice for no receipts. showReceipts picks
    // between them.
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);

    auto *actions = new QHBoxLayout;
    m_view = new QPushButton(QStringLiteral("View"));
    m_download = new QPushButton(QStringLiteral("Download"));
    m_share = new QPushButton(QStringLiteral("Share"));
    m_delete = new QPushButton(QStringLiteral("Delete"));
    m_view->setIcon(Icons::icon(MaterialIcon(0xe8f4), Tokens::textStrong, 18));
    m_download->setIcon(Icons::icon(MaterialIcon(0xf090), Tokens::textStrong, 18));
    m_share->setIcon(Icons::icon(Icons::share, Tokens::textStrong, 18));
    m_delete->setIcon(Icons::icon(MaterialIcon(0xe872), Tokens::error, 18));
    for (QPushButton *b : {m_view, m_download, m_share, m_delete}) {
        // The object names come from the captions (view, download, share, delete), so rewording a
        // button also renames it for whatever looks it up.
        b->setObjectName(b->text().toLower());
        Theme::setStyleRole(b, QStringLiteral("outlineButton"));
        b->setMinimumHeight(40);
        actions->addWidget(b);
    }
    layout->addLayout(actions);
    // Asked at the moment of the click, so the action goes to the card selected then and not to
    // one remembered from earlier.
    const auto selected = [this]() -> std::optional<qint64> {
        const std::optional<QJsonObject> r = m_list->current();
        return r ? idOf(*r) : std::nullopt;
    };
    // Ties a button to an action on the selected receipt. With no selection, or a receipt without
    // a readable id, the click has no effect.
    const auto onSelected = [this, selected](QPushButton *button, std::function<void(qint64)> action) {
        connect(button, &QPushButton::clicked, this, [selected, action = std::move(action)] {
            if (const auto id = selected())
                action(*id);
        });
    };
    onSelected(m_view, [this](qint64 id) { loadReceiptDetails(id); });
    onSelected(m_download, [this](qint64 id) { downloadReceipt(id); });
    onSelected(m_share, [this](qint64 id) { openShare(id); });
    onSelected(m_delete, [this](qint64 id) { confirmDelete(id); });
    // Takes the record from the clicked row itself, so it does not depend on which card counts as
    // selected.
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (const auto id = idOf(FeeCards::recordAt(index)))
            loadReceiptDetails(*id);
    });
    frame->setBody(body);
    showReceipts();
}

// Sets the two boxes without loading; the list changes at the next loadReceipts. Month and year
// are matched on the stored values, not on the labels.
void GymReceiptListScreen::setFilter(const QString &month, const QString &year)
{
    // An unknown month is found at -1, which qMax lifts to 0, the first month.
    m_month->setCurrentIndex(qMax(0, m_month->findData(month)));
    // A year outside the six on offer is added at the end, so the lookup below finds it.
    if (m_year->findData(year) < 0)
        m_year->addItem(year, year);
    m_year->setCurrentIndex(m_year->findData(year));
}

// Blank gives N/A, and a text that cannot be read as a date is shown as it came, so nothing the
// back end sent is hidden. The seventh of March 2025 reads 07-03-2025.
QString GymReceiptListScreen::formatDate(const QString &value)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("N/A");
    const std::optional<QDate> d = FeeReminders::readDate(value);
    return d ? d->toString(QStringLiteral("dd-MM-yyyy")) : value;
}

// The flag may arrive as true, as the number 1, or as the text "1" or "true". A missing or null
// flag has an empty text and counts as no picture. The text comparison minds upper and lower case.
bool GymReceiptListScreen::hasImage(const QJsonObject &r)
{
    const QJsonValue v = r.value(QStringLiteral("has_image"));
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() == 1;
    return v.toString() == QLatin1String("1") || v.toString() == QLatin1String("true");
}

QString GymReceiptListScreen::shareMessage(const QJsonObject &r)
{
    return QStringLiteral("🏋️ *Gym Receipt Details*\n\n") + QStringLiteral("👤 *Member:* ") + text(r, "member_name", "N/A")
           + QStringLiteral("\n📞 *Contact:* ") + text(r, "contact", "N/A") + QStringLiteral("\n👨\u200D🏫 *Trainer:* ")
           + text(r, "trainer", "N/A") + QStringLiteral("\n💪 *Membership Type:* ") + text(r, "membership_type", "N/A")
           + QStringLiteral("\n💳 *Payment Method:* ") + text(r, "payment_method", "N/A") + QStringLiteral("\n💰 *Amount Paid:* ₹")
           + paidText(r) + QStringLiteral("\n📅 *Date:* ") + formatDate(text(r, "receipt_date"))
           + QStringLiteral("\n\nThank you for your payment! 💪\nGenerated via tessarivolund");
}

// A receipt without a name, or the empty record from a failed lookup, is saved as Member, for
// example gym_receipt_Member_1000.png.
QString GymReceiptListScreen::downloadName(const QJsonObject &r, qint64 nowMs)
{
    return QStringLiteral("gym_receipt_%1_%2.png").arg(DocumentFiles::safeName(text(r, "member_name", "Member"), {})).arg(nowMs);
}

// Searches the loaded receipts and returns a copy, or an empty object when the id is not among
// them. Records without a readable id cannot match.
QJsonObject GymReceiptListScreen::entry(qint64 id) const
{
    for (const QJsonObject &r : m_receipts)
        if (idOf(r) == id)
            return r;
    return {};
}

// Rebuilds all the cards from m_receipts and the two sets of busy ids. Call it after changing any
// of these, or the cards keep their old text.
void GymReceiptListScreen::showReceipts()
{
    auto *model = m_list->cards();
    model->clear();
    for (const QJsonObject &r : m_receipts) {
        FeeCards::Card card;
        card.title = text(r, "member_name", "No Name");
        card.amount = QStringLiteral("₹") + paidText(r);
        card.amountColor = Tokens::Fees::paid;
        card.lines = {QStringLiteral("Contact: ") + text(r, "contact", "N/A"), QStringLiteral("Trainer: ") + text(r, "trainer", "N/A"),
                      QStringLiteral("Date: ") + formatDate(text(r, "receipt_date"))};
        // -1 stands for no readable id, so the lookups in the busy sets below still have a number
        // to ask for.
        const qint64 id = idOf(r).value_or(-1);
        // Work in progress goes before the picture note, so a receipt being fetched says Working…
        // even if it has a picture.
        if (m_downloading.contains(id) || m_imageLoading.contains(id))
            card.note = QStringLiteral("Working…");
        else if (hasImage(r))
            card.note = QStringLiteral("Has Image");
        card.noteColor = Tokens::Fees::paid;
        model->appendRow(FeeCards::item(r, card));
    }
    // While a load is running an empty list stays on show, so the notice does not claim there are
    // no receipts before the answer is in. The cast gives both branches of the choice one pointer
    // type.
    m_stack->setCurrentWidget(m_receipts.isEmpty() && !m_loading ? static_cast<QWidget *>(m_empty) : m_list);
}

// Makes sure of the session first and stores the user id that the details, picture, e-mail and
// delete requests send. It serves the first showing and the Apply button alike.
QCoro::Task<> GymReceiptListScreen::loadReceipts()
{
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!who)
        co_return;
    m_userId = who->userId;
    m_loading = true;
    CallOptions options;
    options.slot = QStringLiteral("list");
    options.busy = {m_apply};
    const CallInput input{{QStringLiteral("action"), QStringLiteral("get_receipts")},
                          {QStringLiteral("user_id"), m_userId},
                          {QStringLiteral("month"), m_month->currentData().toString()},
                          {QStringLiteral("year"), m_year->currentData().toString()}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::receiptAction, input, options);
    // A dropped answer must not touch the list or the loading flag.
    if (outcome.dropped)
        co_return;
    m_loading = false;
    // The old receipts are cleared only once a good answer is here, so a failed load leaves the
    // earlier list in place. Entries that are not objects are skipped.
    if (outcome) {
        m_receipts.clear();
        for (const QJsonValue &v : outcome.value->value(QStringLiteral("receipts")).toArray())
            if (v.isObject())
                m_receipts.append(v.toObject());
    }
    // Redrawn after a failure too, because the loading flag has changed and the empty notice may
    // now be due.
    showReceipts();
}

// Returns the picture from the cache or the back end, or nothing. The reason for a failure is left
// in m_imageError, which each fetch starts by clearing, so callers should read it straight after
// the wait.
QCoro::Task<std::optional<QByteArray>> GymReceiptListScreen::fetchImageBytes(qint64 id)
{
    m_imageError.clear();
    if (const QByteArray cached = m_imageCache.value(id); !cached.isEmpty())
        co_return cached;
    // Taken before the wait and tested after it: members may be touched only while it still holds.
    const auto watch = m_calls.watch();
    const CallInput input{{QStringLiteral("action"), QStringLiteral("get_receipt_image")},
                          {QStringLiteral("user_id"), m_userId},
                          {QStringLiteral("receipt_id"), QString::number(id)}};
    // Goes to Calls::perform directly because the wanted answer is the raw body, and the errors
    // become a text for the caller to place.
    const CallReply<QJsonObject> reply = co_await Calls::perform(GymFeeCalls::receiptImage, input, m_calls.texts());
    if (!watch)
        co_return std::nullopt;
    const Failure &f = reply.failure;
    // Handled ahead of the other failures: it ends the session and leaves m_imageError empty.
    if (f.kind == Failure::Kind::SessionLost) {
        co_await Calls::endLostSession(reply.result, f);
        co_return std::nullopt;
    }
    if (f) {
        // The order counts. A refusal for too many requests can carry an HTTP status as well, so
        // it is tested before the statuses. A 404 has its own wording, 500 gives "(HTTP 500)", and
        // without a status the failure's own message is shown.
        if (f.kind == Failure::Kind::RateLimited)
            m_imageError = QStringLiteral("Too many requests. Please wait a moment and try again.");
        else if (f.status == 404)
            m_imageError = QStringLiteral("No receipt image is saved for this receipt");
        else if (f.status > 0)
            m_imageError = QStringLiteral("Could not load receipt image (HTTP %1)").arg(f.status);
        else
            m_imageError = QStringLiteral("Error loading receipt image: ") + ApiErrors::forDisplay(f.message);
        co_return std::nullopt;
    }
    // Only a picture is kept: an error page or another format is not.
    const QByteArray bytes = reply.result.body;
    if (!ReceiptImages::isValid(bytes)) {
        m_imageError = QStringLiteral("Receipt image data is invalid");
        co_return std::nullopt;
    }
    // Stored after the check above, so bytes that fail it are fetched again on the next try.
    m_imageCache.insert(id, bytes);
    co_return bytes;
}

// Asks for the full record, since the popup shows fields the cards leave out, then opens the popup
// and lets the picture follow on its own.
QCoro::Task<> GymReceiptListScreen::loadReceiptDetails(qint64 id)
{
    CallOptions options;
    options.slot = QStringLiteral("details");
    FailureTexts texts = GymFeeCalls::receiptListTexts();
    texts.refusedPrefix = QStringLiteral("Failed to load receipt details: ");
    texts.sayErrorsAs(QStringLiteral("Error loading receipt details: "));
    options.texts = texts;
    const CallInput input{{QStringLiteral("action"), QStringLiteral("get_receipt_details")},
                          {QStringLiteral("user_id"), m_userId},
                          {QStringLiteral("receipt_id"), QString::number(id)}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::receiptAction, input, options);
    // Without a record no popup is opened, and one already open stays.
    if (outcome.dropped || !outcome)
        co_return;
    const QJsonObject r = outcome.value->value(QStringLiteral("receipt")).toObject();
    // One details popup at a time: m_details, m_detailsId, m_picture and m_retry describe a single
    // popup, so the earlier one is closed before they are set again.
    if (m_details)
        m_details->finish();
    auto *popup = new FeePopup(this, QStringLiteral("Receipt Details"));
    popup->setObjectName(QStringLiteral("receiptDetails"));
    auto *rows = new QGridLayout;
    // These amounts are shown as sent, without rounding to two decimals; a missing one reads ₹0.
    const auto amount = [&](const char *key) { return QStringLiteral("₹") + text(r, key, "0"); };
    const QList<QPair<QString, QString>> fields{
        {QStringLiteral("Member Name"), text(r, "member_name", "N/A")},
        {QStringLiteral("Email"), text(r, "email", "N/A")},
        {QStringLiteral("Contact"), text(r, "contact", "N/A")},
        {QStringLiteral("Time"), text(r, "time", "N/A")},
        {QStringLiteral("Month"), text(r, "month", "N/A")},
        {QStringLiteral("Trainer"), text(r, "trainer", "N/A")},
        {QStringLiteral("Membership Type"), text(r, "membership_type", "N/A")},
        {QStringLiteral("Payment Method"), text(r, "payment_method", "N/A")},
        {QStringLiteral("Total Amount"), amount("total_amount")},
        {QStringLiteral("Amount Paid"), amount("amount_paid")},
        {QStringLiteral("Remaining Balance"), amount("remaining_balance")},
        {QStringLiteral("Received By"), text(r, "received_by", "N/A")},
        {QStringLiteral("Receipt Date"), formatDate(text(r, "receipt_date"))}};
    for (int i = 0; i < fields.size(); ++i) {
        auto *label = new QLabel(fields[i].first + QLatin1Char(':'));
        Theme::setText(label, Tokens::Type::label, Tokens::text);
        auto *value = new QLabel(fields[i].second);
        value->setWordWrap(true);
        // The values come from stored data, and plain text keeps a "<" in a name from being taken
        // as markup.
        value->setTextFormat(Qt::PlainText);
        rows->addWidget(label, i, 0, Qt::AlignTop);
        rows->addWidget(value, i, 1, Qt::AlignTop);
    }
    rows->setColumnStretch(0, 2);
    rows->setColumnStretch(1, 3);
    popup->body()->addLayout(rows);
    popup->addText(QStringLiteral("Receipt Image"), true);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("receiptPicture"));
    picture->setAlignment(Qt::AlignCenter);
    popup->body()->addWidget(picture);
    auto *retry = new QPushButton(QStringLiteral("Retry"));
    retry->setObjectName(QStringLiteral("retryImage"));
    retry->setIcon(Icons::icon(Icons::refresh, Tokens::textStrong, 18));
    Theme::setStyleRole(retry, QStringLiteral("dialogButton"));
    popup->body()->addWidget(retry);
    auto *zoom = popup->addButton(QStringLiteral("Zoom"), [this] { showImageZoom(); }, false, false);
    zoom->setObjectName(QStringLiteral("zoomImage"));
    popup->addButton(QStringLiteral("Close"), {});
    // Set before showImage and loadReceiptImage run, because both find the popup and its receipt
    // through these members.
    m_details = popup;
    m_detailsId = id;
    m_picture = picture;
    m_retry = retry;
    connect(retry, &QPushButton::clicked, this, [this, id] { loadReceiptImage(id); });
    popup->present();
    // Draws at once what is known: the cached picture or a line of text. A fetch follows only if
    // the cache has nothing for this receipt.
    showImage();
    if (!m_imageCache.contains(id))
        loadReceiptImage(id);
}

// Brings the open popup in line with the cache, the loading set and the last error. It fetches
// nothing itself, so it can be called after any change to them.
void GymReceiptListScreen::showImage()
{
    // Without an open popup there is nothing to draw on, which is normal when a picture arrives
    // after the user has closed it.
    if (!m_details || !m_picture)
        return;
    const QByteArray bytes = m_imageCache.value(m_detailsId);
    // Retry is offered when there is no picture and none on the way.
    m_retry->setVisible(bytes.isEmpty() && !m_imageLoading.contains(m_detailsId));
    if (!bytes.isEmpty()) {
        QImage image;
        if (image.loadFromData(bytes)) {
            // Scaled to 400 wide with its proportions kept, so 1200 by 1800 becomes 400 by 600.
            // The cache keeps the full bytes, which the zoom uses.
            m_picture->setPixmap(QPixmap::fromImage(image.scaledToWidth(400, Qt::SmoothTransformation)));
            m_picture->setToolTip(QStringLiteral("Tap image to zoom"));
        } else {
            m_picture->setText(QStringLiteral("Unable to display receipt image"));
        }
    } else if (m_imageLoading.contains(m_detailsId)) {
        m_picture->setText(QStringLiteral("Loading receipt image..."));
    } else {
        // An error text from the last fetch explains the gap; without one the general line is
        // shown.
        m_picture->setText(m_imageError.isEmpty() ? QStringLiteral("No receipt image available") : m_imageError);
    }
}

// Runs a fetch for the popup. The returned bytes are not used here: showImage finds a picture in
// the cache and a failure in m_imageError.
QCoro::Task<> GymReceiptListScreen::loadReceiptImage(qint64 id)
{
    const auto watch = m_calls.watch();
    // Marked before the two redraws so that the card says Working… and the popup says it is
    // loading; the mark is taken off again after the wait.
    m_imageLoading.insert(id);
    showReceipts();
    showImage();
    co_await fetchImageBytes(id);
    if (!watch)
        co_return;
    m_imageLoading.remove(id);
    showReceipts();
    // Only the modal of this receipt shows it; another's keeps its own.
    if (m_detailsId == id)
        showImage();
}

// Decodes the cached bytes again at full size instead of enlarging the scaled copy in the popup.
// With no picture yet, decoding fails and the click does nothing.
void GymReceiptListScreen::showImageZoom()
{
    QImage image;
    if (!image.loadFromData(m_imageCache.value(m_detailsId)))
        return;
    ImageViewer::Options o;
    o.title = QStringLiteral("Receipt Image");
    o.image = image;
    o.minZoom = 1;
    o.maxZoom = 5;
    o.widthFraction = 1;
    o.heightFraction = 1;
    ImageViewer::open(this, o);
}

// Sends nothing by itself; the id is held by the buttons, so a later change of selection does not
// redirect the choice.
void GymReceiptListScreen::openShare(qint64 id)
{
    auto *popup = new FeePopup(this, QStringLiteral("Share Receipt"));
    popup->setObjectName(QStringLiteral("shareChooser"));
    popup->addText(QStringLiteral("Choose how you want to share this receipt:"));
    popup->addButton(QStringLiteral("Email"), [this, id] { shareViaEmail(id); });
    popup->addButton(QStringLiteral("Share"), [this, id] { shareReceipt(id); }, true);
    popup->addButton(QStringLiteral("Cancel"), {});
    popup->present();
}

// Shares the picture with the summary text. The record must be in the loaded list, since the
// summary is written from it.
QCoro::Task<> GymReceiptListScreen::shareReceipt(qint64 id)
{
    // A copy taken before the wait, so the summary stays complete even if the list is reloaded
    // while the picture is fetched.
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Receipt not found"));
        co_return;
    }
    const auto watch = m_calls.watch();
    // Held by a QPointer because the popup may be gone before the picture arrives; the pointer
    // then reads as null and the finish is skipped.
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Preparing receipt..."), false);
    wait->present();
    const std::optional<QByteArray> png = co_await fetchImageBytes(id);
    if (wait)
        wait->finish();
    if (!watch)
        co_return;
    const ShareService::Item item{{}, QStringLiteral("image/png"), QStringLiteral("Gym Receipt"), shareMessage(e)};
    // Without its picture the summary goes alone.
    const ShareService::Outcome out = png ? DocumentFiles::share(*png, QStringLiteral("receipt_%1.png").arg(id), item, 30000)
                                          : AppServices::shareService().share(item);
    // On success a saved path is reported if there is one; otherwise no message follows.
    if (!out)
        RecordSession::showError(this, QStringLiteral("Error sharing receipt: ") + out.error);
    else if (!out.savedPaths.isEmpty())
        RecordSession::showSuccess(this, QStringLiteral("Saved to ") + out.savedPaths.first());
}

// The back end sends the mail from the receipt id; this side shows a waiting popup and then one
// with the result. The record from the list supplies names for the texts, so an unknown id still
// works with the fallbacks.
QCoro::Task<> GymReceiptListScreen::shareViaEmail(qint64 id)
{
    const QJsonObject e = entry(id);
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Sending..."), false);
    wait->setObjectName(QStringLiteral("emailSending"));
    wait->addText(QStringLiteral("Please wait while we send the receipt."));
    wait->addText(QStringLiteral("Sending to:\n") + text(e, "member_name", "Member") + QLatin1Char('\n') + text(e, "email", "N/A"));
    wait->present();
    FailureTexts texts = GymFeeCalls::receiptListTexts();
    texts.refusedPrefix = QStringLiteral("Failed to send email: ");
    texts.statusFromAnswer = true;
    texts.sayErrorsAs(QStringLiteral("Error sending email: "));
    CallOptions options;
    options.slot = QStringLiteral("email");
    options.texts = texts;
    // The result popup below tells of a failure, so the call's own error message is switched off
    // to avoid saying it twice.
    options.showErrors = false;
    const CallInput input{{QStringLiteral("action"), QStringLiteral("share_email")},
                          {QStringLiteral("user_id"), m_userId},
                          {QStringLiteral("receipt_id"), QString::number(id)}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::receiptAction, input, options);
    // Closed before the test for a dropped answer, so that early return does not leave the waiting
    // popup open.
    if (wait)
        wait->finish();
    if (outcome.dropped)
        co_return;
    auto *result = new FeePopup(this, outcome ? QStringLiteral("Email sent successfully!") : QStringLiteral("Failed"));
    result->setObjectName(QStringLiteral("emailResult"));
    if (outcome) {
        // The address shown is the one the back end reports, then the one in the list, then the
        // words "your email".
        QString to = JsonRead::text(*outcome.value, QStringLiteral("email"), text(e, "email"));
        if (to.isEmpty())
            to = QStringLiteral("your email");
        const QString member = JsonRead::text(*outcome.value, QStringLiteral("member_name"), text(e, "member_name", "Member"));
        result->addText(QStringLiteral("Sending to:\n") + member + QLatin1Char('\n') + to + QStringLiteral("\nDelivered ✓"));
        result->addButton(QStringLiteral("Close"), {}, true);
        RecordSession::showSuccess(this, QStringLiteral("Receipt sent to ") + to);
    } else {
        result->addText(ApiErrors::forDisplay(outcome.failure.message), true);
        result->addText(QStringLiteral("Please try again or use the Share option."));
        result->addButton(QStringLiteral("Got it"), {}, true);
    }
    result->present();
}

// Fetches the picture, then saves it as a PNG. The id stays in m_downloading during the fetch,
// which marks the card.
QCoro::Task<> GymReceiptListScreen::downloadReceipt(qint64 id)
{
    // A second click for a receipt already being fetched is ignored; other receipts can be
    // downloaded alongside.
    if (m_downloading.contains(id))
        co_return;
    const auto watch = m_calls.watch();
    m_downloading.insert(id);
    showReceipts();
    const std::optional<QByteArray> png = co_await fetchImageBytes(id);
    if (!watch)
        co_return;
    // Taken out before the outcome is looked at, so the card returns to normal and the download
    // can be tried again after a failure.
    m_downloading.remove(id);
    showReceipts();
    if (!png) {
        RecordSession::showError(this, m_imageError.isEmpty() ? QStringLiteral("No receipt image available to download") : m_imageError);
        co_return;
    }
    DocumentFiles::SaveRequest request;
    request.bytes = *png;
    // The record is looked up after the wait; if a reload has removed it meanwhile, the file is
    // named Member.
    request.fileName = downloadName(entry(id), Clock::nowMs());
    request.title = QStringLiteral("Save receipt");
    request.extension = QStringLiteral("png");
    request.mimeType = QStringLiteral("image/png");
    request.subject = QStringLiteral("Gym Membership Receipt");
    request.text = QStringLiteral("Gym Receipt");
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    // Saving waits too, so the watch is tested a second time before the screen is used for the
    // message.
    if (!watch)
        co_return;
    tellSavedReceipt(this, saved);
}

// Asks first; the delete request leaves from the Delete button here, for the receipt that was
// selected when the popup opened.
void GymReceiptListScreen::confirmDelete(qint64 id)
{
    auto *popup = new FeePopup(this, QStringLiteral("Delete Receipt"));
    popup->setObjectName(QStringLiteral("confirmDelete"));
    popup->addText(QStringLiteral("Are you sure you want to delete this receipt?"), true);
    popup->addText(QStringLiteral("You can restore it within 30 days from the \"Deleted Data\" section in Customer Support. "
                                  "After 30 days, it will be permanently deleted."));
    popup->addButton(QStringLiteral("Cancel"), {});
    QPushButton *remove = popup->addButton(QStringLiteral("Delete"), [this, id] { deleteReceipt(id); });
    Theme::setStyleRole(remove, QStringLiteral("dangerButton"));
    remove->setMinimumHeight(36);
    popup->present();
}

// Waits for the back end to confirm, then takes the receipt out of the loaded list without a new
// load, and tells the user how it can be restored.
QCoro::Task<> GymReceiptListScreen::deleteReceipt(qint64 id)
{
    FailureTexts texts = GymFeeCalls::receiptListTexts();
    texts.refusedPrefix = QStringLiteral("Failed to delete receipt: ");
    texts.sayErrorsAs(QStringLiteral("Error deleting receipt: "));
    CallOptions options;
    // Each receipt has a slot of its own, for example delete42, so requests for different receipts
    // do not share one.
    options.slot = QStringLiteral("delete%1").arg(id);
    options.texts = texts;
    options.busy = {m_delete};
    const CallInput input{{QStringLiteral("action"), QStringLiteral("delete_receipt")},
                          {QStringLiteral("user_id"), m_userId},
                          {QStringLiteral("receipt_id"), QString::number(id)}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::receiptAction, input, options);
    // On a failure the card stays, because the receipt may still exist in the back end.
    if (outcome.dropped || !outcome)
        co_return;
    // The list, the cached picture and the cards are brought up to date together, before the popup
    // opens.
    m_receipts.removeIf([id](const QJsonObject &r) { return idOf(r) == id; });
    m_imageCache.remove(id);
    showReceipts();
    auto *done = new FeePopup(this, QStringLiteral("Receipt Deleted"), false);
    done->setObjectName(QStringLiteral("receiptDeleted"));
    done->addText(QStringLiteral("Important Information"), true);
    // The back end's own wording goes first; the text here is used when it sends none.
    done->addText(JsonRead::text(*outcome.value, QStringLiteral("restore_info"),
                                 QStringLiteral("You can restore this receipt within 30 days from the \"Deleted Data\" section in "
                                                "Customer Support. After that, it will be permanently deleted.")));
    // The line with the date appears only if the answer names one.
    if (const QString until = JsonRead::text(*outcome.value, QStringLiteral("display_permanent_delete_date")); !until.isEmpty())
        done->addText(QStringLiteral("Permanent deletion on: ") + until);
    done->addButton(QStringLiteral("OK, Got it"), {}, true);
    done->present();
}

#include "moc_gym_receipt_list_screen.cpp"
