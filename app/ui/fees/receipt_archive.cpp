#include "ui/fees/receipt_archive.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/whatsapp_link.h"
#include "platform/url_launcher.h"
#include "ui/document_files.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_background.h"
#include "ui/icons.h"
#include "ui/image_viewer.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/forms/form_fields.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>

namespace {
std::optional<qint64> idOf(const QJsonObject &r) { return JsonRead::numberOrDigits(r.value(QStringLiteral("id"))); }

struct CardAction
{
    const char *key;
    const char *label;
    MaterialIcon icon;
    const QColor &color;
};
const CardAction kActions[] = {{"view", "View", MaterialIcon(0xe8f4), Tokens::FeeLists::view},
                               {"download", "Download", MaterialIcon(0xf090), Tokens::FeeLists::download},
                               {"share", "Share", Icons::share, Tokens::FeeLists::share},
                               {"delete", "Delete", MaterialIcon(0xe872), Tokens::FeeLists::remove}};
} // namespace

ReceiptArchivePage::ReceiptArchivePage(ReceiptArchiveSetup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_calls(this, m_setup.page.texts)
{
    setObjectName(m_setup.page.objectName);
    auto *frame = FormPageFrame::fill(this, m_setup.page.title, m_setup.page.icon);
    if (m_setup.emailSubtitle)
        if (const auto who = RecordSession::current())
            frame->header()->setSubtitle(who->email);
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadReceipts(); });
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    if (m_setup.messages) {
        m_say = m_setup.messages(layout);
        m_calls.setErrorPresenter([this](const QString &message) { m_say(true, message); });
    }
    auto *filters = m_setup.filterTitle.isEmpty() ? new SectionCard : new SectionCard({m_setup.filterTitle});
    auto *grid = new QGridLayout;
    m_month = new QComboBox;
    m_month->setObjectName(QStringLiteral("month"));
    const QDate today = Clock::now().date();
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(QLocale(QLocale::English).standaloneMonthName(m), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    m_month->setCurrentIndex(today.month() - 1);
    m_year = new QComboBox;
    m_year->setObjectName(QStringLiteral("year"));
    for (int y = today.year(); y >= today.year() - 5; --y)
        m_year->addItem(QString::number(y), QString::number(y));
    m_apply = new QPushButton(QStringLiteral("Apply Filters"));
    m_apply->setObjectName(QStringLiteral("applyFilters"));
    m_apply->setProperty("kind", "primary");
    m_apply->setIcon(Icons::icon(MaterialIcon(0xef4f), Qt::white, 18)); // filter
    int row = 0;
    if (m_setup.filterLabels) {
        grid->addWidget(new QLabel(QStringLiteral("Month")), row, 0);
        grid->addWidget(new QLabel(QStringLiteral("Year")), row++, 1);
    }
    grid->addWidget(withDropArrow(m_month, Tokens::Forms::icon), row, 0);
    grid->addWidget(withDropArrow(m_year, Tokens::Forms::icon), row++, 1);
    if (!m_setup.searchHint.isEmpty()) {
        m_search = new QLineEdit;
        m_search->setObjectName(QStringLiteral("search"));
        m_search->setPlaceholderText(m_setup.searchHint);
        m_search->setClearButtonEnabled(true);
        grid->addWidget(m_search, row++, 0, 1, 2);
        connect(m_search, &QLineEdit::returnPressed, this, [this] { loadReceipts(); });
    }
    grid->addWidget(m_apply, row, 0, 1, 2);
    // The filters look like the form kit's fields.
    filters->body()->addWidget(withFieldLook(grid));
    layout->addWidget(filters);
    connect(m_apply, &QPushButton::clicked, this, [this] { loadReceipts(); });

    m_stack = new QStackedWidget;
    m_list = new FeeCards::List;
    m_list->setObjectName(m_setup.listName);
    m_list->delegate()->setPulseLow(0.45);
    m_list->setFrosted(m_setup.frosted);
    m_empty = new QLabel(m_setup.emptyText);
    m_empty->setObjectName(QStringLiteral("noReceipts"));
    m_empty->setAlignment(Qt::AlignCenter);
    Theme::setText(m_empty, Tokens::Type::body, Tokens::mutedText);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);

    const auto open = [this](const QModelIndex &index) {
        if (const auto id = idOf(FeeCards::recordAt(index)))
            loadReceiptDetails(*id);
    };
    if (m_setup.cardButtons) {
        connect(m_list, &FeeCards::List::buttonClicked, this, [this](const QJsonObject &r, const QString &key) {
            if (const auto id = idOf(r))
                act(*id, key);
        });
        // A click anywhere else on a card views it.
        connect(m_list, &QListView::clicked, this, open);
    } else {
        auto *actions = new QHBoxLayout;
        for (const CardAction &a : kActions) {
            auto *b = new QPushButton(QString::fromLatin1(a.label));
            b->setObjectName(QString::fromLatin1(a.key));
            b->setIcon(Icons::icon(a.icon, a.color, 18));
            Theme::setStyleRole(b, QStringLiteral("outlineButton"));
            b->setMinimumHeight(40);
            actions->addWidget(b);
            if (QLatin1String(a.key) == QLatin1String("delete"))
                m_delete = b;
            const QString key = QString::fromLatin1(a.key);
            connect(b, &QPushButton::clicked, this, [this, key] {
                const std::optional<QJsonObject> r = m_list->current();
                const std::optional<qint64> id = r ? idOf(*r) : std::nullopt;
                // A press with nothing picked still answers.
                if (!id)
                    say(true, m_receipts.isEmpty() ? QStringLiteral("No receipts to act on") : QStringLiteral("Select a receipt first"));
                else
                    act(*id, key);
            });
        }
        layout->addLayout(actions);
    }
    connect(m_list, &QListView::doubleClicked, this, open);
    frame->setBody(m_setup.frosted ? new GlassBackground(body, Tokens::FeeLists::glows) : body);
    showReceipts();
}

void ReceiptArchivePage::act(qint64 id, const QString &action)
{
    if (action == QLatin1String("view"))
        loadReceiptDetails(id);
    else if (action == QLatin1String("download"))
        downloadReceipt(id);
    else if (action == QLatin1String("share"))
        openShare(id);
    else if (action == QLatin1String("delete"))
        confirmDelete(id);
}

void ReceiptArchivePage::setFilter(const QString &month, const QString &year, const QString &search)
{
    m_month->setCurrentIndex(qMax(0, m_month->findData(month)));
    if (m_year->findData(year) < 0)
        m_year->addItem(year, year);
    m_year->setCurrentIndex(m_year->findData(year));
    if (m_search)
        m_search->setText(search);
}

QString ReceiptArchivePage::emptyText() const { return m_stack->currentWidget() == m_empty ? m_empty->text() : QString(); }

void ReceiptArchivePage::say(bool error, const QString &text)
{
    if (m_say)
        m_say(error, text);
    else if (error)
        RecordSession::showError(this, text);
    else
        RecordSession::showSuccess(this, text);
}

QJsonObject ReceiptArchivePage::entry(qint64 id) const
{
    for (const QJsonObject &r : m_receipts)
        if (idOf(r) == id)
            return r;
    return {};
}

ReceiptArchiveSetup::Query ReceiptArchivePage::query(qint64 id) const
{
    return {m_userId, id, m_month->currentData().toString(), m_year->currentData().toString(), m_search ? m_search->text() : QString()};
}

void ReceiptArchivePage::showReceipts()
{
    if (m_loading && m_receipts.isEmpty()) {
        m_list->showPlaceholders(5, 3, m_setup.cardButtons);
        m_stack->setCurrentWidget(m_list);
        return;
    }
    auto *model = m_list->cards();
    model->clear();
    for (const QJsonObject &r : m_receipts) {
        FeeCards::Card card = m_setup.card(r);
        const qint64 id = idOf(r).value_or(-1);
        if (m_downloading.contains(id) || m_imageLoading.contains(id)) {
            card.note = m_setup.busyNote;
            card.noteColor = Tokens::Fees::paid;
        }
        if (m_setup.cardButtons)
            for (const CardAction &a : kActions)
                card.buttons.append({QString::fromLatin1(a.key), QString::fromLatin1(a.label), a.icon, a.color,
                                     QLatin1String(a.key) == QLatin1String("download") && m_downloading.contains(id)});
        model->appendRow(FeeCards::item(r, card));
    }
    m_stack->setCurrentWidget(m_receipts.isEmpty() && !m_loading ? static_cast<QWidget *>(m_empty) : m_list);
}

QCoro::Task<> ReceiptArchivePage::loadReceipts()
{
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, m_setup.page.sessionLost);
    if (!who)
        co_return;
    m_userId = who->userId;
    m_userEmail = who->email;
    m_loading = true;
    showReceipts();
    CallOptions options;
    options.slot = QStringLiteral("list");
    options.busy = {m_apply};
    const ReceiptArchiveSetup::Request request = m_setup.request(ReceiptArchiveSetup::Call::List, query());
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(request.shape, request.input, options);
    if (outcome.dropped)
        co_return;
    m_loading = false;
    if (outcome) {
        // A failed load keeps what the list held.
        m_receipts.clear();
        for (const QJsonValue &v : outcome.value->value(QStringLiteral("receipts")).toArray())
            if (v.isObject())
                m_receipts.append(v.toObject());
    }
    showReceipts();
    if (!m_setup.preloadPictures)
        co_return;
    // Nothing of a preload reaches the user; the actions fetch again when needed.
    for (const QJsonObject &r : std::as_const(m_receipts))
        if (const auto id = idOf(r); id && m_setup.hasPicture(r) && !m_imageCache.contains(*id))
            fetchImageBytes(*id);
}

QCoro::Task<std::optional<QByteArray>> ReceiptArchivePage::fetchImageBytes(qint64 id)
{
    m_imageError.clear();
    if (const QByteArray cached = m_imageCache.value(id); !cached.isEmpty())
        co_return cached;
    const auto watch = m_calls.watch();
    const QList<ReceiptArchiveSetup::Request> tries = m_setup.pictureRequests(entry(id), query(id));
    for (const ReceiptArchiveSetup::Request &request : tries) {
        const CallReply<QJsonObject> reply = co_await Calls::perform(request.shape, request.input, m_calls.texts());
        if (!watch)
            co_return std::nullopt;
        const Failure &f = reply.failure;
        if (f.kind == Failure::Kind::SessionLost) {
            co_await Calls::endLostSession(reply.result, f);
            co_return std::nullopt;
        }
        if (f) {
            if (f.kind == Failure::Kind::RateLimited)
                m_imageError = QStringLiteral("Too many requests. Please wait a moment and try again.");
            else if (f.status == 404)
                m_imageError = QStringLiteral("No receipt image is saved for this receipt");
            else if (f.status > 0)
                m_imageError = QStringLiteral("Could not load receipt image (HTTP %1)").arg(f.status);
            else
                m_imageError = QStringLiteral("Error loading receipt image: ") + ApiErrors::forDisplay(f.message);
            continue;
        }
        // Only a picture is kept: an error page or another format is not.
        const QByteArray bytes = reply.result.body;
        if (!m_setup.validPicture(bytes)) {
            m_imageError = QStringLiteral("Receipt image data is invalid");
            continue;
        }
        m_imageError.clear();
        m_imageCache.insert(id, bytes);
        co_return bytes;
    }
    co_return std::nullopt;
}

QCoro::Task<> ReceiptArchivePage::loadReceiptDetails(qint64 id)
{
    CallOptions options;
    options.slot = QStringLiteral("details");
    FailureTexts texts = m_setup.page.texts;
    texts.refusedPrefix = QStringLiteral("Failed to load receipt details: ");
    texts.sayErrorsAs(QStringLiteral("Error loading receipt details: "));
    options.texts = texts;
    const ReceiptArchiveSetup::Request request = m_setup.request(ReceiptArchiveSetup::Call::Details, query(id));
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(request.shape, request.input, options);
    if (outcome.dropped || !outcome)
        co_return;
    const QJsonObject r = outcome.value->value(QStringLiteral("receipt")).toObject();
    if (r.isEmpty()) {
        say(true, QStringLiteral("Failed to load receipt details: Unknown error"));
        co_return;
    }
    if (m_details)
        m_details->finish();
    auto *popup = new FeePopup(this, m_setup.details.title);
    popup->setObjectName(m_setup.details.name);
    popup->addRows(m_setup.detailRows(r));
    popup->addText(QStringLiteral("Receipt Image"), true);
    auto *picture = new QLabel;
    picture->setObjectName(m_setup.details.picture);
    picture->setAlignment(Qt::AlignCenter);
    popup->body()->addWidget(picture);
    // The picture's own buttons stand under it, so the dialog's row keeps its words whole.
    auto *pictureButtons = new QHBoxLayout;
    auto *retry = new QPushButton(QStringLiteral("Retry"));
    retry->setObjectName(QStringLiteral("retryImage"));
    retry->setIcon(Icons::icon(Icons::refresh, Tokens::textStrong, 18));
    auto *zoom = new QPushButton(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("zoomImage"));
    zoom->setIcon(Icons::icon(MaterialIcon(0xe8ff), Tokens::textStrong, 18)); // zoom in
    for (QPushButton *b : {retry, zoom}) {
        Theme::setStyleRole(b, QStringLiteral("dialogButton"));
        pictureButtons->addWidget(b);
    }
    pictureButtons->addStretch();
    popup->body()->addLayout(pictureButtons);
    connect(zoom, &QPushButton::clicked, this, &ReceiptArchivePage::showImageZoom);
    if (m_setup.detailsShare) {
        popup->addButton(QStringLiteral("Download Receipt"), [this, id] { downloadReceipt(id); });
        popup->addButton(QStringLiteral("Share"), [this, id] { openShare(id); });
    }
    popup->addButton(QStringLiteral("Close"), {}, m_setup.detailsShare);
    m_details = popup;
    m_detailsId = id;
    m_picture = picture;
    m_retry = retry;
    m_zoom = zoom;
    connect(retry, &QPushButton::clicked, this, [this, id] { loadReceiptImage(id); });
    popup->present();
    showImage();
    if (!m_imageCache.contains(id))
        loadReceiptImage(id);
}

void ReceiptArchivePage::showImage()
{
    if (!m_details || !m_picture)
        return;
    const QByteArray bytes = m_imageCache.value(m_detailsId);
    m_retry->setVisible(bytes.isEmpty() && !m_imageLoading.contains(m_detailsId));
    m_zoom->setVisible(!bytes.isEmpty());
    if (!bytes.isEmpty()) {
        QImage image;
        if (image.loadFromData(bytes)) {
            m_picture->setPixmap(QPixmap::fromImage(image.scaledToWidth(400, Qt::SmoothTransformation)));
            m_picture->setToolTip(QStringLiteral("Tap image to zoom"));
        } else {
            m_picture->setText(QStringLiteral("Unable to display receipt image"));
        }
    } else if (m_imageLoading.contains(m_detailsId)) {
        m_picture->setText(QStringLiteral("Loading receipt image..."));
    } else {
        m_picture->setText(m_imageError.isEmpty() ? QStringLiteral("No receipt image available") : m_imageError);
    }
}

QCoro::Task<> ReceiptArchivePage::loadReceiptImage(qint64 id)
{
    const auto watch = m_calls.watch();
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

void ReceiptArchivePage::showImageZoom()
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

void ReceiptArchivePage::openShare(qint64 id)
{
    auto *popup = new FeePopup(this, QStringLiteral("Share Receipt"));
    popup->setObjectName(m_setup.shareName);
    popup->addText(QStringLiteral("Choose how you want to share this receipt:"));
    // One full-width choice a line, so every word shows.
    for (const ReceiptArchiveSetup::ShareChoice &c : std::as_const(m_setup.shareChoices)) {
        std::function<void()> action;
        switch (c.how) {
        case ReceiptArchiveSetup::Share::Email: action = [this, id] { shareViaEmail(id); }; break;
        case ReceiptArchiveSetup::Share::Picture: action = [this, id] { shareReceipt(id); }; break;
        case ReceiptArchiveSetup::Share::ChatText: action = [this, id] { shareViaChatText(id); }; break;
        case ReceiptArchiveSetup::Share::Download: action = [this, id] { downloadReceipt(id); }; break;
        }
        popup->addChoice(c.label, c.icon, c.color, std::move(action));
    }
    popup->addButton(QStringLiteral("Cancel"), {});
    popup->present();
}

void ReceiptArchivePage::shareViaChatText(qint64 id)
{
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        say(true, QStringLiteral("Receipt not found"));
        return;
    }
    const std::optional<QString> message = m_setup.shareMessage(e, true);
    if (!message) {
        say(true, m_setup.shareFailed + QStringLiteral("an amount of this receipt is not a number"));
        return;
    }
    // No recipient: the user picks the chat.
    const QUrl link(WhatsApp::chatBase() + QStringLiteral("?text=") + WhatsApp::encodeComponent(*message));
    if (AppServices::urlLauncher().open(link))
        return;
    const ShareService::Outcome out = AppServices::shareService().share({{}, {}, m_setup.shareTitle(e), *message});
    if (!out)
        say(true, m_setup.shareFailed + out.error);
}

QCoro::Task<> ReceiptArchivePage::shareReceipt(qint64 id)
{
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        say(true, QStringLiteral("Receipt not found"));
        co_return;
    }
    const std::optional<QString> message = m_setup.shareMessage(e, false);
    if (!message) {
        say(true, m_setup.shareFailed + QStringLiteral("an amount of this receipt is not a number"));
        co_return;
    }
    const auto watch = m_calls.watch();
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Preparing receipt..."), false);
    wait->setObjectName(QStringLiteral("preparingShare"));
    wait->present();
    const std::optional<QByteArray> png = co_await fetchImageBytes(id);
    if (wait)
        wait->finish();
    if (!watch)
        co_return;
    const ShareService::Item item{{}, QStringLiteral("image/png"), m_setup.shareTitle(e), *message};
    ShareService::Outcome out;
    if (png) {
        out = DocumentFiles::share(*png, m_setup.shareFile(id, Clock::nowMs()), item, m_setup.shareKeepMs);
    } else {
        switch (m_setup.withoutPicture) {
        case ReceiptArchiveSetup::WithoutPicture::TextAlone: out = AppServices::shareService().share(item); break;
        case ReceiptArchiveSetup::WithoutPicture::ChatText: shareViaChatText(id); co_return;
        case ReceiptArchiveSetup::WithoutPicture::Refuse:
            say(true, m_imageError.isEmpty() ? QStringLiteral("Could not load receipt image for sharing") : m_imageError);
            co_return;
        }
    }
    if (!out)
        say(true, m_setup.shareFailed + out.error);
    else if (!out.savedPaths.isEmpty())
        say(false, QStringLiteral("Saved to ") + out.savedPaths.first());
}

QCoro::Task<> ReceiptArchivePage::shareViaEmail(qint64 id)
{
    const QJsonObject e = entry(id);
    QPointer<FeePopup> wait = new FeePopup(this, m_setup.emailWait, false);
    wait->setObjectName(QStringLiteral("emailSending"));
    wait->addText(QStringLiteral("Please wait while we send the receipt."));
    wait->present();
    CallOptions options;
    options.slot = QStringLiteral("email");
    options.texts = m_setup.emailTexts();
    options.showErrors = false;
    const ReceiptArchiveSetup::Request request = m_setup.request(ReceiptArchiveSetup::Call::Email, query(id));
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(request.shape, request.input, options);
    if (wait)
        wait->finish();
    if (outcome.dropped)
        co_return;
    auto *result = new FeePopup(this, outcome ? m_setup.emailSent : QStringLiteral("Failed"));
    result->setObjectName(QStringLiteral("emailResult"));
    if (outcome) {
        QString to = JsonRead::text(*outcome.value, QStringLiteral("email"), JsonRead::text(e, QStringLiteral("email")));
        if (to.isEmpty())
            to = m_userEmail.isEmpty() ? QStringLiteral("your email") : m_userEmail;
        result->addText(QStringLiteral("Receipt sent to ") + to + QLatin1Char('.'), true);
        result->addButton(QStringLiteral("OK"), {}, true);
        say(false, QStringLiteral("Receipt sent to ") + to);
    } else {
        result->addText(ApiErrors::forDisplay(outcome.failure.message), true);
        result->addText(QStringLiteral("Please try again or use the Share option."));
        result->addButton(QStringLiteral("Got it"), {}, true);
    }
    result->present();
}

QCoro::Task<> ReceiptArchivePage::downloadReceipt(qint64 id)
{
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        say(true, QStringLiteral("Receipt not found"));
        co_return;
    }
    if (m_downloading.contains(id))
        co_return;
    const auto watch = m_calls.watch();
    m_downloading.insert(id);
    showReceipts();
    const std::optional<QByteArray> png = co_await fetchImageBytes(id);
    if (!watch)
        co_return;
    m_downloading.remove(id);
    showReceipts();
    if (!png) {
        say(true, m_imageError.isEmpty() ? QStringLiteral("No receipt image available to download") : m_imageError);
        co_return;
    }
    DocumentFiles::SaveRequest request;
    request.bytes = *png;
    request.fileName = m_setup.downloadName(e, id, Clock::nowMs());
    request.title = m_setup.save.title;
    request.extension = QStringLiteral("png");
    request.mimeType = QStringLiteral("image/png");
    request.subject = m_setup.save.subject;
    request.text = m_setup.save.text;
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    if (!watch)
        co_return;
    if (saved.how == DocumentFiles::Saved::How::Failed)
        say(true, QStringLiteral("Error downloading receipt: ") + saved.message);
    else
        say(false, saved.message);
}

void ReceiptArchivePage::confirmDelete(qint64 id)
{
    auto *popup = new FeePopup(this, m_setup.confirmTitle);
    popup->setObjectName(QStringLiteral("confirmDelete"));
    for (int i = 0; i < m_setup.confirmLines.size(); ++i)
        popup->addText(m_setup.confirmLines[i], i == 0 && m_setup.confirmLines.size() > 1);
    popup->addButton(QStringLiteral("Cancel"), {});
    QPushButton *remove = popup->addButton(QStringLiteral("Delete"), [this, id] { deleteReceipt(id); });
    remove->setObjectName(QStringLiteral("deleteReceipt"));
    Theme::setStyleRole(remove, QStringLiteral("dangerButton"));
    remove->setMinimumHeight(36);
    popup->present();
}

QCoro::Task<> ReceiptArchivePage::deleteReceipt(qint64 id)
{
    const QJsonObject e = entry(id);
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Deleting receipt..."), false);
    wait->present();
    FailureTexts texts = m_setup.page.texts;
    texts.refusedPrefix = QStringLiteral("Failed to delete receipt: ");
    texts.sayErrorsAs(QStringLiteral("Error deleting receipt: "));
    CallOptions options;
    options.slot = QStringLiteral("delete%1").arg(id);
    options.texts = texts;
    if (m_delete)
        options.busy = {m_delete};
    const ReceiptArchiveSetup::Request request = m_setup.request(ReceiptArchiveSetup::Call::Delete, query(id));
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(request.shape, request.input, options);
    if (wait)
        wait->finish();
    if (outcome.dropped || !outcome)
        co_return;
    m_receipts.removeIf([id](const QJsonObject &r) { return idOf(r) == id; });
    m_imageCache.remove(id);
    showReceipts();
    auto *done = new FeePopup(this, QStringLiteral("Receipt Deleted"), false);
    done->setObjectName(m_setup.deletedName);
    for (const auto &[line, strong] : m_setup.deletedLines(*outcome.value, e))
        done->addText(line, strong);
    done->addButton(m_setup.deletedButton, {}, true);
    done->present();
}

#include "moc_receipt_archive.cpp"
