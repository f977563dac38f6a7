/*
 * Shows the hotel bills of one month as a list and runs the actions on a chosen one: view,
 * download, share and delete. loadReceipts() stores the user id and fills m_receipts,
 * showReceipts() redraws the list from it, and fetchPicture() gathers picture bytes in m_images,
 * keyed by bill id. The actions carry an id, not a record, and look the bill up with entry() or
 * ask the service for it. The service calls are coroutines that stop after a wait when the outcome
 * was dropped or their watch no longer holds. They send m_userId, so the list has to load first.
 */
#include "bill_receipts_screen.h"

#include "bill_calls.h"
#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "documents/whatsapp_link.h"
#include "platform/url_launcher.h"
#include "screens/dashboards/hotel/rooms/page_banner.h"
#include "ui/fees/fee_cards.h"
#include "ui/fees/fee_popup.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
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
#include <QTimeZone>

namespace {

constexpr qint64 kBannerMs = 3000;

// An absent key and a JSON null give the fallback; an empty string counts as a value and does not.
QString text(const QJsonObject &o, const char *key, const QString &fallback = QStringLiteral("N/A"))
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isNull() || v.isUndefined() ? fallback : JsonRead::text(o, QLatin1String(key));
}

// An amount with two decimals; none when it is no number.
std::optional<QString> amount(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // A bill with no amount stored counts as 0.00. Text that is no number gives nullopt instead:
    // showReceipts() then shows it as it came, and whatsAppText() writes no message.
    if (v.isNull() || v.isUndefined())
        return QStringLiteral("0.00");
    const std::optional<qint64> paise = MoneyText::readPaise(v);
    if (!paise)
        return std::nullopt;
    return MoneyText::twoDecimals(*paise);
}

// An id may come as a number or as digits in a string, and comparing through here makes 7 and "7"
// the same bill. A record without a usable id gives nullopt, which equals no id.
std::optional<qint64> idOf(const QJsonObject &o) { return JsonRead::numberOrDigits(o.value(QStringLiteral("id"))); }

QDateTime readDateTime(const QString &text)
{
    QString iso = text.trimmed();
    // Turns "2025-03-07 14:30:00" into the ISO form with a T. The length is tested first, since
    // index 10 exists only in a text longer than ten characters.
    if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(iso, Qt::ISODate);
    return at;
}

} // namespace

QString HotelBillReceiptListScreen::formatDate(const QString &value)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return QStringLiteral("N/A");
    // A bare date of ten characters has no zone and keeps its day. A date-time with a zone is
    // counted in UTC: "2025-03-08T01:15:00+05:30" is 19:45 UTC on the 7th, so the result is
    // 07-03-2025.
    QDate day;
    if (t.size() == 10)
        day = QDate::fromString(t, Qt::ISODate);
    else if (const QDateTime at = readDateTime(t); at.isValid())
        day = at.timeSpec() == Qt::LocalTime ? at.date() : at.toUTC().date();
    return day.isValid() ? day.toString(QStringLiteral("dd-MM-yyyy")) : value;
}

QString HotelBillReceiptListScreen::formatDateTimeIst(const QString &value)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("N/A");
    const QDateTime at = readDateTime(value);
    if (!at.isValid())
        return value;
    // The fixed shift of 5 h 30 min turns UTC's clock into India's, which has no summer time:
    // 2025-12-31T19:00:00Z becomes "01-01-2026 00:30".
    return at.toUTC().addSecs(5 * 3600 + 30 * 60).toString(QStringLiteral("dd-MM-yyyy HH:mm"));
}

bool HotelBillReceiptListScreen::isValidImage(const QByteArray &b)
{
    if (b.size() < 8)
        return false;
    // Compares the opening bytes only. It is what keeps an error text sent with status 200 out of
    // m_images, since fetchPicture() asks here before storing.
    return b.startsWith("\x89PNG") || b.startsWith("\xFF\xD8") || b.startsWith("RIFF") || b.startsWith("GIF");
}

std::optional<QString> HotelBillReceiptListScreen::whatsAppText(const QJsonObject &r, bool full)
{
    const auto total = amount(r, "total_amount");
    const auto paid = amount(r, "amount_paid");
    const auto balance = amount(r, "remaining_balance");
    // The short text prints amount_paid alone, so total and balance may be unreadable there. The
    // full one dereferences all three, and returning here first is what makes that allowed.
    if (!paid || (full && (!total || !balance)))
        return std::nullopt;
    QStringList lines{QStringLiteral("🏨 *Hotel Bill Receipt Details*\n"),
                      QStringLiteral("👤 *Guest:* ") + text(r, "guest_name"),
                      QStringLiteral("📞 *Contact:* ") + text(r, "contact")};
    if (full) {
        lines << QStringLiteral("📧 *Email:* ") + text(r, "email")
              << QStringLiteral("🏨 *Room Number:* ") + text(r, "room_number")
              << QStringLiteral("📅 *Check-in Date:* ") + formatDate(text(r, "checkin_date", QString()))
              << QStringLiteral("👨\u200D💼 *Receptionist:* ") + text(r, "receptionist")
              << QStringLiteral("💰 *Total Amount:* ₹") + *total << QStringLiteral("💳 *Amount Paid:* ₹") + *paid
              << QStringLiteral("⚖\uFE0F *Remaining Balance:* ₹") + *balance
              << QStringLiteral("👤 *Received By:* ") + text(r, "received_by")
              << QStringLiteral("🍽\uFE0F *Food Included:* ") + text(r, "food_included", QStringLiteral("No"))
              << QStringLiteral("📅 *Receipt Date:* ") + formatDate(text(r, "receipt_date", QString())) + QLatin1Char('\n');
    } else {
        lines << QStringLiteral("🏨 *Room Number:* ") + text(r, "room_number") << QStringLiteral("💰 *Amount Paid:* ₹") + *paid
              << QStringLiteral("📅 *Date:* ") + formatDate(text(r, "receipt_date", QString())) + QLatin1Char('\n');
    }
    lines << QStringLiteral("Thank you for your stay! 🏨") << QStringLiteral("Generated via tessarivolund");
    return lines.join(QLatin1Char('\n'));
}

HotelBillReceiptListScreen::HotelBillReceiptListScreen(QWidget *parent)
    : QWidget(parent), m_calls(this, BillCalls::archiveTexts())
{
    setObjectName(QStringLiteral("HotelBillReceiptListScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Hotel Bill Receipts"), MaterialIcon(0xef6e));
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    // Nothing is fetched while the page is being built: the first load waits until the frame is
    // shown, so a setFilter() call before that decides which month it asks for.
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadReceipts(); });
    frame->header()->setSubtitle(UserDataStore::signedInUser().email);
    // m_banner is created a few lines down. That works because the lambda reads the member when it
    // runs, not now.
    m_calls.setErrorPresenter([this](const QString &message) { m_banner->showError(message); });
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 12, 16, 16);
    m_banner = new PageBanner(kBannerMs);
    layout->addWidget(m_banner);
    auto *filters = new SectionCard({QStringLiteral("Filter Receipts")});
    auto *grid = new QGridLayout;
    m_month = new QComboBox;
    m_month->setObjectName(QStringLiteral("month"));
    const QDate today = Clock::now().date();
    // Each item shows an English name whatever the machine's language and carries the two-digit
    // number the service gets: March has "03" as its data.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(QLocale(QLocale::English).standaloneMonthName(m), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    m_month->setCurrentIndex(today.month() - 1);
    m_year = new QComboBox;
    m_year->setObjectName(QStringLiteral("year"));
    // Newest first: in 2025 the items run from 2025 down to 2020, six in all, and the combo starts
    // on its first item, the current year.
    for (int y = today.year(); y >= today.year() - 5; --y)
        m_year->addItem(QString::number(y), QString::number(y));
    m_apply = new QPushButton(QStringLiteral("Apply Filters"));
    m_apply->setObjectName(QStringLiteral("applyFilters"));
    m_apply->setProperty("kind", "primary");
    m_apply->setIcon(Icons::icon(MaterialIcon(0xef4f), Qt::white, 18)); // filter
    grid->addWidget(new QLabel(QStringLiteral("Month")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Year")), 0, 1);
    grid->addWidget(m_month, 1, 0);
    grid->addWidget(m_year, 1, 1);
    grid->addWidget(m_apply, 2, 0, 1, 2);
    filters->body()->addLayout(grid);
    layout->addWidget(filters);
    // Picking another month or year does nothing by itself; both are read when loadReceipts()
    // runs.
    connect(m_apply, &QPushButton::clicked, this, [this] { loadReceipts(); });

    m_stack = new QStackedWidget;
    m_list = new FeeCards::List;
    m_list->setObjectName(QStringLiteral("bills"));
    m_empty = new QLabel(QStringLiteral("No receipts found\nTry changing your filters"));
    m_empty->setObjectName(QStringLiteral("noReceipts"));
    m_empty->setAlignment(Qt::AlignCenter);
    Theme::setText(m_empty, Tokens::Type::body, Tokens::mutedText);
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
    // The object name comes from the caption, so a new caption also renames the button: "Download"
    // gives "download".
    for (QPushButton *b : {m_view, m_download, m_share, m_delete}) {
        b->setObjectName(b->text().toLower());
        Theme::setStyleRole(b, QStringLiteral("outlineButton"));
        b->setMinimumHeight(40);
        actions->addWidget(b);
    }
    layout->addLayout(actions);
    // Empty when no card is current and when the current one has no usable id; the four buttons
    // then do nothing.
    const auto selectedId = [this]() -> std::optional<qint64> {
        const std::optional<QJsonObject> r = m_list->current();
        return r ? idOf(*r) : std::nullopt;
    };
    connect(m_view, &QPushButton::clicked, this, [this, selectedId] {
        if (const auto id = selectedId())
            loadReceiptDetails(*id);
    });
    connect(m_download, &QPushButton::clicked, this, [this, selectedId] {
        if (const auto id = selectedId())
            downloadReceipt(*id);
    });
    connect(m_share, &QPushButton::clicked, this, [this, selectedId] {
        if (const auto id = selectedId())
            openShare(*id);
    });
    connect(m_delete, &QPushButton::clicked, this, [this, selectedId] {
        if (const auto id = selectedId())
            confirmDelete(*id);
    });
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (const auto id = idOf(FeeCards::recordAt(index)))
            loadReceiptDetails(*id);
    });
    frame->setBody(body);
    showReceipts();
}

void HotelBillReceiptListScreen::setFilter(const QString &month, const QString &year)
{
    // findData() gives -1 for an unknown month, and qMax turns that into item 0, January. The data
    // has two digits, so "03" finds March and "3" ends up at January.
    m_month->setCurrentIndex(qMax(0, m_month->findData(month)));
    // A year outside the six offered is added, so the lookup below is sure to find it. Nothing is
    // loaded here.
    if (m_year->findData(year) < 0)
        m_year->addItem(year, year);
    m_year->setCurrentIndex(m_year->findData(year));
}

QString HotelBillReceiptListScreen::bannerText() const { return m_banner->shownText(); }

QString HotelBillReceiptListScreen::emptyText() const
{
    return m_stack->currentWidget() == m_empty ? m_empty->text() : QString();
}

// Gives the first bill with this id, or an empty object, which a caller can recognise with
// isEmpty(). It is a copy, so it stays usable if m_receipts changes during a wait.
QJsonObject HotelBillReceiptListScreen::entry(qint64 id) const
{
    for (const QJsonObject &r : m_receipts)
        if (idOf(r) == id)
            return r;
    return {};
}

// Rebuilds the whole list from m_receipts and m_busy, so it has to be called after changing either
// one, or m_loading.
void HotelBillReceiptListScreen::showReceipts()
{
    auto *model = m_list->cards();
    model->clear();
    for (const QJsonObject &r : m_receipts) {
        FeeCards::Card card;
        card.title = text(r, "guest_name", QStringLiteral("No Name"));
        // An amount that is no number is shown as it came.
        card.amount = QStringLiteral("₹") + amount(r, "amount_paid").value_or(text(r, "amount_paid"));
        card.amountColor = Tokens::Fees::paid;
        card.lines = {QStringLiteral("Contact: ") + text(r, "contact"), QStringLiteral("Room: ") + text(r, "room_number"),
                      formatDate(text(r, "receipt_date", QString()))};
        if (r.value(QStringLiteral("has_image")) == QJsonValue(true)) {
            card.chip = QStringLiteral("Has Image");
            card.chipColor = Tokens::Fees::normal;
        }
        // The note lasts while downloadReceipt() has the id in m_busy; a record without an id is
        // looked up as -1.
        if (m_busy.contains(idOf(r).value_or(-1)))
            card.note = QStringLiteral("Downloading...");
        model->appendRow(FeeCards::item(r, card));
    }
    // The empty text is held back while a load runs, when it is not yet known that the month has
    // no bills. The cast gives both branches one common pointer type.
    m_stack->setCurrentWidget(m_receipts.isEmpty() && !m_loading ? static_cast<QWidget *>(m_empty) : m_list);
}

QCoro::Task<> HotelBillReceiptListScreen::loadReceipts()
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
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(BillCalls::archive, input, options);
    if (outcome.dropped)
        co_return;
    m_loading = false;
    if (outcome) {
        // A failed load keeps what the list held.
        m_receipts.clear();
        // An answer without "receipts" reads as an empty array and so empties the list; entries
        // that are no objects are skipped.
        for (const QJsonValue &v : outcome.value->value(QStringLiteral("receipts")).toArray())
            if (v.isObject())
                m_receipts.append(v.toObject());
    }
    // Needed after a failure too: m_loading has changed, and the empty text depends on it.
    showReceipts();
    // The pictures are requested side by side, not one after another, as preload() does not wait.
    // as_const keeps the loop from detaching, that is copying, the shared list.
    for (const QJsonObject &r : std::as_const(m_receipts))
        if (const auto id = idOf(r); id && r.value(QStringLiteral("has_image")) == QJsonValue(true))
            preload(*id);
}

void HotelBillReceiptListScreen::preload(qint64 id)
{
    if (m_images.contains(id))
        return;
    // Nothing of a preload reaches the user; the actions fetch again when needed.
    fetchPicture(id);
}

// The stored picture: from the cache, else its own address on the service
// host, else the archive's picture call; each answer's bytes are checked.
QCoro::Task<std::optional<QByteArray>> HotelBillReceiptListScreen::fetchPicture(qint64 id)
{
    if (m_images.contains(id))
        co_return m_images.value(id);
    const auto watch = m_calls.watch();
    const QJsonObject record = entry(id);
    QString path = JsonRead::text(record, QStringLiteral("image_path"));
    if (path.isEmpty())
        path = QStringLiteral("/institute/hotel_bill_receipts/receipt_%1.png").arg(id);
    QList<std::pair<CallShape, CallInput>> tries;
    // Only an address on the service host is fetched (with the token).
    if (!path.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        // The constant has no path of its own; a copy gets this bill's, with a leading slash added
        // where it is missing.
        CallShape shape = BillCalls::picture;
        shape.path = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
        tries.append({shape, CallInput{}});
    }
    tries.append({BillCalls::image, CallInput{{QStringLiteral("action"), QStringLiteral("get_receipt_image")},
                                              {QStringLiteral("user_id"), m_userId},
                                              {QStringLiteral("receipt_id"), QString::number(id)},
                                              {QStringLiteral("t"), QString::number(Clock::nowMs())}}});
    for (const auto &[shape, input] : tries) {
        // Calls::perform() goes past m_calls and its error presenter, so an ordinary failed try
        // puts nothing in the banner from here and the loop moves on to the next address.
        const CallReply<QJsonObject> reply = co_await Calls::perform(shape, input, BillCalls::archiveTexts());
        if (!watch)
            co_return std::nullopt;
        // A lost session would fail the next address as well, so it is ended here and the search
        // stops.
        if (reply.failure.kind == Failure::Kind::SessionLost) {
            co_await Calls::endLostSession(reply.result, reply.failure);
            co_return std::nullopt;
        }
        // Status 200 alone is not enough: the body must also begin like a picture before it is
        // cached and returned. deleteReceipt() takes the entry out again.
        if (!reply.failure && reply.result.status == 200 && isValidImage(reply.result.body)) {
            m_images.insert(id, reply.result.body);
            co_return reply.result.body;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<> HotelBillReceiptListScreen::loadReceiptDetails(qint64 id)
{
    CallOptions options;
    options.slot = QStringLiteral("details");
    FailureTexts texts = BillCalls::archiveTexts();
    texts.refusedPrefix = QStringLiteral("Failed to load receipt details: ");
    texts.networkPrefix = QStringLiteral("Error loading receipt details: ");
    texts.unreadablePrefix = texts.networkPrefix;
    options.texts = texts;
    const CallInput input{{QStringLiteral("action"), QStringLiteral("get_receipt_details")},
                          {QStringLiteral("user_id"), m_userId},
                          {QStringLiteral("receipt_id"), QString::number(id)}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(BillCalls::archive, input, options);
    // Nothing is said here on a failure: m_calls reports it through the presenter set in the
    // constructor.
    if (outcome.dropped || !outcome)
        co_return;
    const QJsonObject r = outcome.value->value(QStringLiteral("receipt")).toObject();
    // toObject() turns a missing "receipt" into an empty object, and then no popup opens.
    if (r.isEmpty())
        co_return;
    auto *popup = new FeePopup(this, QStringLiteral("Hotel Receipt Details"));
    popup->setObjectName(QStringLiteral("billDetails"));
    const auto money = [&](const char *key) { return QStringLiteral("₹") + text(r, key, QStringLiteral("0")); };
    const QList<QPair<QString, QString>> fields{
        {QStringLiteral("Guest Name"), text(r, "guest_name")},
        {QStringLiteral("Email"), text(r, "email")},
        {QStringLiteral("Contact"), text(r, "contact")},
        {QStringLiteral("Check-in Date"), formatDate(text(r, "checkin_date", QString()))},
        {QStringLiteral("Room Number"), text(r, "room_number")},
        {QStringLiteral("Receptionist"), text(r, "receptionist")},
        {QStringLiteral("Total Amount"), money("total_amount")},
        {QStringLiteral("Amount Paid"), money("amount_paid")},
        {QStringLiteral("Remaining Balance"), money("remaining_balance")},
        {QStringLiteral("Received By"), text(r, "received_by")},
        {QStringLiteral("Receipt Date"), formatDate(text(r, "receipt_date", QString()))},
        {QStringLiteral("Food Included"), text(r, "food_included", QStringLiteral("No"))},
        {QStringLiteral("Food Details"), text(r, "food_name")}};
    popup->addRows(fields);
    auto *picture = new QLabel(QStringLiteral("Loading receipt image..."));
    picture->setObjectName(QStringLiteral("billPicture"));
    picture->setAlignment(Qt::AlignCenter);
    popup->body()->addWidget(picture);
    popup->addButton(QStringLiteral("Download Receipt"), [this, id] { downloadReceipt(id); });
    popup->addButton(QStringLiteral("Share"), [this, id] { openShare(id); });
    popup->addButton(QStringLiteral("Close"), {}, true);
    popup->present();
    // The popup is already open while the picture loads, and closing it may delete the label.
    // QPointer then turns null, where a plain pointer would dangle.
    QPointer<QLabel> target = picture;
    const std::optional<QByteArray> png = co_await fetchPicture(id);
    if (!target)
        co_return;
    QImage image;
    // png is tested before it is dereferenced. The width becomes 400 and the height follows: 800 x
    // 1200 is shown as 400 x 600, and a narrower picture is enlarged.
    if (png && image.loadFromData(*png))
        target->setPixmap(QPixmap::fromImage(image.scaledToWidth(400, Qt::SmoothTransformation)));
    else
        target->setText(QStringLiteral("No receipt image available"));
}

void HotelBillReceiptListScreen::openShare(qint64 id)
{
    auto *popup = new FeePopup(this, QStringLiteral("Share Receipt"));
    popup->setObjectName(QStringLiteral("shareBill"));
    popup->addText(QStringLiteral("Choose how you want to share this receipt:"));
    // One full-width choice a line, so every word shows.
    popup->addChoice(QStringLiteral("WhatsApp (With Image)"), Icons::share, Tokens::HotelRooms::whatsApp,
           [this, id] { shareViaWhatsAppWithImage(id); });
    popup->addChoice(QStringLiteral("WhatsApp (Text Only)"), Icons::share, Tokens::HotelRooms::whatsApp,
           [this, id] { shareViaWhatsAppText(id); });
    popup->addChoice(QStringLiteral("Email"), Icons::email, Tokens::textStrong, [this, id] { shareViaEmail(id); });
    popup->addButton(QStringLiteral("Cancel"), {});
    popup->present();
}

QCoro::Task<> HotelBillReceiptListScreen::downloadReceipt(qint64 id)
{
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        m_banner->showError(QStringLiteral("Receipt not found"));
        co_return;
    }
    // A second click on the same bill is ignored while its picture is fetched; other bills can be
    // fetched at the same time.
    if (m_busy.contains(id))
        co_return;
    const auto watch = m_calls.watch();
    m_busy.insert(id);
    // Redrawn once with the id in m_busy and once without, which puts "Downloading..." on the card
    // and takes it off.
    showReceipts();
    const std::optional<QByteArray> png = co_await fetchPicture(id);
    if (!watch)
        co_return;
    // Removed before the picture is tested, so a failed fetch clears the note too, and before
    // saving, so the note covers the fetch alone.
    m_busy.remove(id);
    showReceipts();
    if (!png) {
        m_banner->showError(QStringLiteral("No receipt image available to download"));
        co_return;
    }
    DocumentFiles::SaveRequest request;
    request.bytes = *png;
    request.fileName = QStringLiteral("hotel_bill_receipt_%1.png").arg(id);
    request.title = QStringLiteral("Save hotel bill");
    request.extension = QStringLiteral("png");
    request.mimeType = QStringLiteral("image/png");
    request.subject = QStringLiteral("Hotel Bill Receipt");
    request.text = QStringLiteral("Hotel Bill Receipt");
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    // Saving waits as well, so the watch is asked again before m_banner is touched.
    if (!watch)
        co_return;
    // Only How::Failed counts as an error; any other result shows its message as a success.
    if (saved.how == DocumentFiles::Saved::How::Failed)
        m_banner->showError(QStringLiteral("Error downloading receipt: ") + saved.message);
    else
        m_banner->showSuccess(saved.message);
}

QCoro::Task<> HotelBillReceiptListScreen::shareViaEmail(qint64 id)
{
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Sending Email"), false);
    wait->addText(QStringLiteral("Sending email... Please wait."));
    wait->present();
    CallOptions options;
    options.slot = QStringLiteral("email");
    options.texts = BillCalls::archiveEmailTexts();
    const CallInput input{{QStringLiteral("action"), QStringLiteral("share_email")},
                          {QStringLiteral("user_id"), m_userId},
                          {QStringLiteral("receipt_id"), QString::number(id)}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(BillCalls::archive, input, options);
    // Comes before the test of the outcome, so the waiting popup also closes after a failure or a
    // dropped call.
    if (wait)
        wait->finish();
    if (outcome.dropped || !outcome)
        co_return;
    // An answer that names no address makes the text read "Receipt sent to your email".
    const QString to = JsonRead::text(*outcome.value, QStringLiteral("email"), QStringLiteral("your email"));
    m_banner->showSuccess(QStringLiteral("Receipt sent to ") + to);
    auto *done = new FeePopup(this, QStringLiteral("Email Sent!"));
    done->setObjectName(QStringLiteral("emailSent"));
    done->addText(QStringLiteral("✅ Receipt sent successfully to ") + to + QLatin1Char('!'));
    done->addButton(QStringLiteral("OK"), {}, true);
    done->present();
}

void HotelBillReceiptListScreen::shareViaWhatsAppText(qint64 id)
{
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        m_banner->showError(QStringLiteral("Receipt not found"));
        return;
    }
    const std::optional<QString> message = whatsAppText(e, true);
    if (!message) {
        m_banner->showError(QStringLiteral("Error sharing via WhatsApp: an amount of this receipt is not a number"));
        return;
    }
    // No recipient: the user picks the chat.
    const QUrl link(WhatsApp::chatBase() + QStringLiteral("?text=") + WhatsApp::encodeComponent(*message));
    // The link already carries the message. If it can't be opened, the same text goes to the share
    // service instead.
    if (AppServices::urlLauncher().open(link))
        return;
    const ShareService::Outcome out = AppServices::shareService().share({{}, {}, QStringLiteral("Hotel Bill Receipt"), *message});
    if (!out)
        m_banner->showError(QStringLiteral("Error sharing via WhatsApp: ") + out.error);
}

QCoro::Task<> HotelBillReceiptListScreen::shareViaWhatsAppWithImage(qint64 id)
{
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        m_banner->showError(QStringLiteral("Receipt not found"));
        co_return;
    }
    // The picture shows the rest, so the short text goes with it; that one needs only a readable
    // amount_paid.
    const std::optional<QString> message = whatsAppText(e, false);
    if (!message) {
        m_banner->showError(QStringLiteral("Error sharing via WhatsApp: an amount of this receipt is not a number"));
        co_return;
    }
    const auto watch = m_calls.watch();
    std::optional<QByteArray> png;
    // A picture that is neither cached nor flagged is not asked for, and the share goes on as text
    // at once.
    if (m_images.contains(id) || e.value(QStringLiteral("has_image")) == QJsonValue(true))
        png = co_await fetchPicture(id);
    if (!watch)
        co_return;
    // shareViaWhatsAppText() builds the full message, so on this way total and balance have to be
    // readable as well.
    if (!png) {
        shareViaWhatsAppText(id);
        co_return;
    }
    // The target reads the file when it pleases: it stays until the program closes.
    const ShareService::Outcome out = DocumentFiles::share(
        *png, QStringLiteral("receipt_%1.png").arg(id),
        {{}, QStringLiteral("image/png"), QStringLiteral("Hotel Bill Receipt"), *message}, -1);
    // Three endings: an error, a file that was saved and is named in the banner, or neither, which
    // shows nothing.
    if (!out)
        m_banner->showError(QStringLiteral("Error sharing via WhatsApp: ") + out.error);
    else if (!out.savedPaths.isEmpty())
        m_banner->showSuccess(QStringLiteral("Saved to ") + out.savedPaths.first());
}

void HotelBillReceiptListScreen::confirmDelete(qint64 id)
{
    auto *popup = new FeePopup(this, QStringLiteral("Delete Receipt"));
    popup->setObjectName(QStringLiteral("confirmDelete"));
    popup->addText(QStringLiteral("Are you sure you want to delete this receipt?\n\nIt will be moved to Deleted Data and "
                                  "can be restored within 30 days from the Customer Support section."));
    popup->addButton(QStringLiteral("Cancel"), {});
    // deleteReceipt() is started from this button only, so the service is not asked before the
    // user has confirmed.
    QPushButton *remove = popup->addButton(QStringLiteral("Delete"), [this, id] { deleteReceipt(id); });
    remove->setObjectName(QStringLiteral("deleteReceipt"));
    Theme::setStyleRole(remove, QStringLiteral("dangerButton"));
    remove->setMinimumHeight(36);
    popup->present();
}

QCoro::Task<> HotelBillReceiptListScreen::deleteReceipt(qint64 id)
{
    CallOptions options;
    options.slot = QStringLiteral("delete");
    FailureTexts texts = BillCalls::archiveTexts();
    texts.refusedPrefix = QStringLiteral("Failed to delete receipt: ");
    texts.networkPrefix = QStringLiteral("Error deleting receipt: ");
    texts.unreadablePrefix = texts.networkPrefix;
    options.texts = texts;
    options.busy = {m_delete};
    const CallInput input{{QStringLiteral("action"), QStringLiteral("delete_receipt")},
                          {QStringLiteral("user_id"), m_userId},
                          {QStringLiteral("receipt_id"), QString::number(id)}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(BillCalls::archive, input, options);
    // The bill stays in the list until the service confirms; after a failure nothing here changes.
    if (outcome.dropped || !outcome)
        co_return;
    // The bill and its picture are taken out locally instead of loading the month again; the
    // redraw has to come after that.
    m_receipts.removeIf([id](const QJsonObject &r) { return idOf(r) == id; });
    m_images.remove(id);
    showReceipts();
    QString message = JsonRead::text(*outcome.value, QStringLiteral("message"));
    if (message.isEmpty())
        message = QStringLiteral("Receipt moved to Deleted Data. You can restore it within 30 days from the Deleted Data "
                                 "section in Customer Support.");
    auto *done = new FeePopup(this, QStringLiteral("Receipt Deleted"), false);
    done->setObjectName(QStringLiteral("billDeleted"));
    done->addText(message);
    // The extra line appears only if the answer names a date: 2025-04-06T18:30:00Z reads
    // "07-04-2025 00:00".
    const QString until = JsonRead::text(*outcome.value, QStringLiteral("permanent_delete_date"));
    if (!until.isEmpty())
        done->addText(QStringLiteral("Will be permanently deleted on: ") + formatDateTimeIst(until), true);
    done->addButton(QStringLiteral("OK"), {}, true);
    done->present();
}

#include "moc_bill_receipts_screen.cpp"
