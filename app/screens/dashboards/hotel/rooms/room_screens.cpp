#include "room_screens.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "models/hotel_room.h"
#include "ui/page_banner.h"
#include "room_calls.h"
#include "services/user_data_store.h"
#include "ui/records/record_cards.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/glass/glass_states.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/records/record_import_tab.h"
#include "ui/records/record_session.h"
#include "ui/theme.h"
#include "ui/visibility.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace T = Tokens::HotelRooms;

constexpr int kBannerMs = 5000;
constexpr qreal kCardHeight = 300;
const QString kRestoreNote = QStringLiteral("You can restore this data within 30 days from the \"Deleted Data\" "
                                            "section in Customer Support. After 30 days, it will be permanently deleted.");

QString valueText(const QJsonObject &room, const char *key)
{
    return JsonRead::text(room, QLatin1String(key));
}

} // namespace

// ---- entry ----

HotelAddRoomScreen::HotelAddRoomScreen(QWidget *parent) : RecordFormPage(RoomCalls::entry(), parent)
{
    m_import = new RecordImportTab(RoomCalls::importPlan());
    connect(m_import, &RecordImportTab::busyChanged, this, &HotelAddRoomScreen::setHeld);
    connect(m_import, &RecordImportTab::allSaved, this, [this](int count) {
        RecordSession::showSuccess(this, QStringLiteral("Successfully added %1 rooms").arg(count));
        if (auto *nav = Navigator::of(this); nav && Navigator::isCurrent(this))
            nav->pop();
    });
    addTab(m_import, MaterialIcon(0xe265), QStringLiteral("Excel Import")); // table chart
}

void HotelAddRoomScreen::goBack()
{
    if (m_import->isImportRunning()) {
        RecordSession::showError(this, QStringLiteral("Import in progress. Please wait until it finishes."));
        return;
    }
    RecordFormPage::goBack();
}

// ---- cards ----

RoomCardDelegate::RoomCardDelegate(QObject *parent) : CardDelegate([] {
    Look look;
    look.margins = QMarginsF(8, 8, 8, 8);
    look.radius = 14;
    look.cell = QSize(360, int(kCardHeight));
    look.border = Tokens::Records::hubCardBorder;
    return look;
}(), parent)
{
}

QColor RoomCardDelegate::statusColor(const QString &status)
{
    switch (HotelRooms::rank(status)) {
    case 1: return T::uncleaned;
    case 2: return T::booked;
    case 3: return T::available;
    case 4: return T::maintenance;
    default: return T::otherStatus;
    }
}

QRectF RoomCardDelegate::footer(const QRectF &card) const
{
    return QRectF(card.left() + 12, card.bottom() - 48, card.width() - 24, 36);
}

RoomCardDelegate::Part RoomCardDelegate::partAt(const QRectF &cell, const QPointF &point) const
{
    const QRectF f = footer(cardRect(cell));
    if (!f.contains(point))
        return Part::None;
    return point.x() < f.center().x() ? Part::Edit : Part::Delete;
}

void RoomCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(option.rect);
    const QPainterPath shape = paintCard(painter, card, option);
    painter->setClipPath(shape);
    const QRectF band(card.left(), card.top(), card.width(), 72);
    const QFont base = option.font;
    if (index.data(PlaceholderRole).toBool()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(T::placeholder);
        painter->drawRect(band);
        for (int i = 0; i < 3; ++i)
            painter->drawRoundedRect(QRectF(card.left() + 16, band.bottom() + 18 + i * 34, card.width() * (0.7 - i * 0.1), 14), 6, 6);
        painter->drawRoundedRect(footer(card), 8, 8);
        painter->restore();
        return;
    }
    const QJsonObject room = index.data(RoomRole).toJsonObject();
    QLinearGradient gradient(band.topLeft(), band.topRight());
    gradient.setColorAt(0, T::headerStart);
    gradient.setColorAt(1, T::headerEnd);
    painter->fillRect(band, gradient);

    const QString status = valueText(room, "status");
    Chip chip;
    chip.fill = statusColor(status);
    chip.textColor = Qt::white;
    chip.font = sized(base, 12, QFont::DemiBold);
    chip.textLeft = 10;
    chip.textRight = 10;
    const QString badge = HotelRooms::label(status);
    // Room for the whole word: the chip elides only what cannot fit the card.
    const qreal badgeWidth = qMin(QFontMetricsF(chip.font).horizontalAdvance(badge) + 32, card.width() / 2);
    const QRectF badgeRect(band.right() - 12 - badgeWidth, band.top() + 14, badgeWidth, 24);
    paintChip(painter, badgeRect, badge, chip);
    const qreal textWidth = badgeRect.left() - card.left() - 24;
    paintLine(painter, QRectF(card.left() + 14, band.top() + 10, textWidth, 28),
              QStringLiteral("Room ") + valueText(room, "room_number"), sized(base, 17, QFont::Bold), Qt::white);
    paintLine(painter, QRectF(card.left() + 14, band.top() + 38, textWidth, 22),
              QStringLiteral("Floor ") + valueText(room, "floor"), sized(base, 13), Qt::white);

    qreal y = band.bottom() + 12;
    const QFont label = sized(base, 11);
    const QFont value = sized(base, 14, QFont::DemiBold);
    const qreal half = (card.width() - 28) / 2;
    const auto detail = [&](qreal x, const QString &name, const QString &text) {
        paintLine(painter, QRectF(x, y, half, 16), name, label, Tokens::mutedText);
        paintLine(painter, QRectF(x, y + 16, half, 22), text, value, Tokens::text);
    };
    detail(card.left() + 14, QStringLiteral("Type:"), valueText(room, "room_type"));
    detail(card.left() + 14 + half, QStringLiteral("Beds:"), valueText(room, "beds"));
    y += 46;
    if (const QString description = valueText(room, "description"); !description.isEmpty()) {
        paintLine(painter, QRectF(card.left() + 14, y, card.width() - 28, 16), QStringLiteral("Description:"), label,
                  Tokens::mutedText);
        const QFont body = sized(base, 13);
        const QStringList lines = elidedLines(description, body, int(card.width() - 28), 2);
        for (int i = 0; i < lines.size(); ++i)
            paintLine(painter, QRectF(card.left() + 14, y + 16 + i * 18, card.width() - 28, 18), lines.at(i), body,
                      Tokens::text);
        y += 18 + 18 * lines.size() + 6;
    }
    // The price as stored, not reformatted.
    const QString price = QStringLiteral("₹") + valueText(room, "price_per_night");
    const QRectF priceBox(card.left() + 12, y, card.width() - 24, 34);
    painter->setPen(Qt::NoPen);
    painter->setBrush(T::priceFill);
    painter->drawRoundedRect(priceBox, 8, 8);
    paintLine(painter, priceBox.adjusted(10, 0, -10, 0), QStringLiteral("Price Per Night:"), label, T::headerStart);
    paintLine(painter, priceBox.adjusted(10, 0, -10, 0), price, sized(base, 15, QFont::Bold), T::headerStart,
              Qt::AlignRight | Qt::AlignVCenter);

    const QRectF f = footer(card);
    const QRectF edit(f.left(), f.top(), f.width() / 2 - 4, f.height());
    const QRectF remove(f.center().x() + 4, f.top(), f.width() / 2 - 4, f.height());
    const auto button = [&](const QRectF &r, const QColor &fill, MaterialIcon icon, const QString &text) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(r, 8, 8);
        const QFont font = sized(base, 13, QFont::DemiBold);
        const qreal w = qMin(QFontMetricsF(font).horizontalAdvance(text) + 30, r.width() - 8);
        const QRectF content(r.center().x() - w / 2, r.top(), w, r.height());
        icon.paint(*painter, QRectF(content.left(), r.center().y() - 8, 16, 16), Qt::white, 16);
        paintLine(painter, content.adjusted(22, 0, 0, 0), text, font, Qt::white);
    };
    button(edit, T::edit, MaterialIcon(0xe3c9), QStringLiteral("Edit"));
    button(remove, T::remove, MaterialIcon(0xe872), QStringLiteral("Delete"));
    painter->restore();
}

bool RoomCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || index.data(PlaceholderRole).toBool())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QJsonObject room = index.data(RoomRole).toJsonObject();
    switch (partAt(option.rect, mouse->position())) {
    case Part::Edit:
        emit editRequested(room);
        return true;
    case Part::Delete:
        emit deleteRequested(room);
        return true;
    case Part::None:
        return false;
    }
    return false;
}

RoomGrid::RoomGrid(QWidget *parent) : QListView(parent)
{
    setUpCardGrid(this);
    setViewportMargins(8, 8, 8, 8);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_model = new QStandardItemModel(this);
    m_delegate = new RoomCardDelegate(this);
    setItemDelegate(m_delegate);
    setModel(m_model);
}

int RoomGrid::columnsFor(int width)
{
    return width >= 1100 ? 3 : width >= 750 ? 2 : 1;
}

void RoomGrid::showRooms(const QList<QJsonObject> &rooms)
{
    m_model->clear();
    for (const QJsonObject &room : HotelRooms::sorted(rooms)) {
        auto *item = new QStandardItem;
        item->setData(room, RoomCardDelegate::RoomRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
}

void RoomGrid::showPlaceholders()
{
    m_model->clear();
    for (int i = 0; i < 2 * m_columns; ++i) {
        auto *item = new QStandardItem;
        item->setData(true, RoomCardDelegate::PlaceholderRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
}

bool RoomGrid::showsPlaceholders() const
{
    return m_model->rowCount() > 0 && m_model->item(0)->data(RoomCardDelegate::PlaceholderRole).toBool();
}

QList<QJsonObject> RoomGrid::shownRooms() const
{
    QList<QJsonObject> out;
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (!m_model->item(i)->data(RoomCardDelegate::PlaceholderRole).toBool())
            out.append(m_model->item(i)->data(RoomCardDelegate::RoomRole).toJsonObject());
    return out;
}

QRect RoomGrid::cellOf(int row) const
{
    return visualRect(m_model->index(row, 0));
}

void RoomGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    relayout();
}

void RoomGrid::relayout()
{
    const int width = viewport()->width() + 16;
    const bool placeholders = showsPlaceholders();
    m_columns = columnsFor(width);
    // The grid's 16 margin is the viewport's 8 and the cards' own 8.
    const int cell = qMax(160, (viewport()->width() - 1) / m_columns);
    const QSize size(cell, int(kCardHeight));
    if (placeholders && m_model->rowCount() != 2 * m_columns)
        showPlaceholders();
    // Laid out again only when the cards change size: a scroll bar coming
    // and going must not start another round.
    if (size == gridSize())
        return;
    m_delegate->setCell(size);
    setGridSize(size);
    doItemsLayout();
}

// ---- room management ----

HotelRoomDataScreen::HotelRoomDataScreen(QWidget *parent)
    : QWidget(parent), m_calls(this, RoomCalls::listTexts()), m_changes(this, RoomCalls::updateTexts())
{
    setObjectName(QStringLiteral("HotelRoomDataScreen"));
    m_calls.setErrorPresenter([this](const QString &message) { showError(message); });
    m_changes.setErrorPresenter([this](const QString &message) { showError(message); });
    build();
}

void HotelRoomDataScreen::build()
{
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Room Management"), MaterialIcon(0xe549)); // hotel
    frame->setAccent(T::accent);
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    connect(frame, &FormPageFrame::firstShown, this, [this] { initializeData(); });
    m_body = new QWidget;
    m_body->installEventFilter(this);
    auto *lay = new QVBoxLayout(m_body);
    lay->setContentsMargins(8, 8, 8, 0);
    lay->setSpacing(6);
    m_banner = new PageBanner(kBannerMs);
    m_banner->installEventFilter(this); // the edit panel stays below it
    lay->addWidget(m_banner);
    m_stack = new QStackedWidget;
    m_grid = new RoomGrid;
    m_grid->setObjectName(QStringLiteral("roomGrid"));
    connect(m_grid->cards(), &RoomCardDelegate::editRequested, this, &HotelRoomDataScreen::openEditPanel);
    connect(m_grid->cards(), &RoomCardDelegate::deleteRequested, this, &HotelRoomDataScreen::confirmDelete);
    m_stack->addWidget(m_grid);
    auto *retry = new QPushButton(QStringLiteral("Retry"));
    retry->setObjectName(QStringLiteral("retryRooms"));
    retry->setProperty("kind", "primary");
    connect(retry, &QPushButton::clicked, this, [this] { initializeData(); });
    m_empty = new GlassStateView({MaterialIcon(0xe549), QStringLiteral("No rooms found"),
                                  QStringLiteral("There are no rooms registered for your account."),
                                  {T::accent.main, T::accent.bright}, {retry}});
    m_empty->setObjectName(QStringLiteral("noRooms"));
    m_stack->addWidget(m_empty);
    lay->addWidget(m_stack, 1);
    frame->setBody(m_body);
    showView();
}

QString HotelRoomDataScreen::errorText() const { return m_banner->isError() ? m_banner->shownText() : QString(); }
QString HotelRoomDataScreen::successText() const { return m_banner->isError() ? QString() : m_banner->shownText(); }
void HotelRoomDataScreen::showError(const QString &text) { m_banner->showError(text); }
void HotelRoomDataScreen::showSuccess(const QString &text) { m_banner->showSuccess(text); }

void HotelRoomDataScreen::showView()
{
    if (m_loading && m_rooms.isEmpty()) {
        m_grid->showPlaceholders();
        m_stack->setCurrentWidget(m_grid);
        return;
    }
    m_grid->showRooms(m_rooms);
    m_stack->setCurrentWidget(m_rooms.isEmpty() ? m_empty : static_cast<QWidget *>(m_grid));
}

QCoro::Task<> HotelRoomDataScreen::initializeData()
{
    m_loading = true;
    showView();
    const SignedInUser user = UserDataStore::signedInUser();
    if (user.userId.isEmpty()) {
        // No account: the session is over (the login screen becomes the only page).
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
        co_return;
    }
    m_email = user.email;
    const auto watch = m_calls.watch();
    co_await loadRooms();
    if (!watch)
        co_return;
    m_loading = false;
    showView();
}

QCoro::Task<> HotelRoomDataScreen::loadRooms()
{
    CallOptions options;
    options.slot = QStringLiteral("list");
    CallInput input;
    input.add(QStringLiteral("user_email"), m_email);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(RoomCalls::list, input, options);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        m_rooms.clear();
        showView();
        co_return;
    }
    // No data or no list (or null): no rooms. Anything else in their place: a broken answer.
    const QJsonValue data = outcome.value->value(QStringLiteral("data"));
    const auto rooms = data.isObject() ? JsonRead::objects(data.toObject().value(QStringLiteral("rooms")))
                       : JsonRead::isMissing(data) ? std::optional<QList<QJsonObject>>(QList<QJsonObject>{})
                                                   : std::nullopt;
    m_rooms = rooms.value_or(QList<QJsonObject>{});
    if (!rooms)
        showError(QStringLiteral("Error loading rooms: the answer holds no room data"));
    showView();
}

// ---- edit panel ----

void HotelRoomDataScreen::openEditPanel(const QJsonObject &room)
{
    closeEditPanel();
    m_editing = room;
    auto *panel = new QWidget(m_body);
    panel->setObjectName(QStringLiteral("editRoomPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("editRoomScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *card = new SectionCard(SectionCard::Heading{QStringLiteral("Edit Room"), {}, MaterialIcon(0xe3c9), T::accent});
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("closeEditPanel"));
    close->setIcon(Icons::icon(Icons::close, Tokens::mutedText, 20));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &HotelRoomDataScreen::closeEditPanel);
    card->body()->addWidget(close, 0, Qt::AlignRight);
    m_form = new RecordFormView(HotelRooms::kind(), HotelRooms::kind().form(QStringLiteral("edit")), T::accent);
    m_form->setObjectName(QStringLiteral("editRoomForm"));
    for (const QString &key : HotelRooms::kind().keys)
        m_form->setValue(key, JsonRead::text(room, key));
    card->body()->addWidget(m_form);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelEdit"));
    Theme::setStyleRole(cancel, QStringLiteral("outlineButton"));
    cancel->setMinimumHeight(40);
    connect(cancel, &QPushButton::clicked, this, &HotelRoomDataScreen::closeEditPanel);
    m_update = new QPushButton(QStringLiteral("Update Room"));
    m_update->setObjectName(QStringLiteral("updateRoom"));
    m_update->setProperty("kind", "primary");
    connect(m_update, &QPushButton::clicked, this, [this] { updateRoom(); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_update, 2);
    card->body()->addLayout(buttons);
    scroll->setWidget(card);
    outer->addWidget(scroll);
    m_panel = panel;
    placePanel();
    panel->show();
    panel->raise();
}

void HotelRoomDataScreen::closeEditPanel()
{
    if (m_panel)
        m_panel->deleteLater();
    m_panel = nullptr;
    m_form = nullptr;
    m_update = nullptr;
    m_editing = {};
}

void HotelRoomDataScreen::placePanel()
{
    if (!m_panel)
        return;
    const int available = m_body->width() - 32;
    const int width = available <= 500 ? m_body->width() : 532;
    // Under the banner while it shows: a message about the edit is read
    // above the panel, not hidden behind it.
    const int top = m_banner->isVisible() ? m_banner->geometry().bottom() + 1 + 6 : 0;
    // The update button the user just pressed stays in view as the panel moves.
    const bool buttonSeen = m_update && Visibility::of(m_update).whole();
    m_panel->setGeometry(0, top, width, m_body->height() - top);
    if (auto *scroll = m_panel->findChild<QScrollArea *>(QStringLiteral("editRoomScroll")); scroll && buttonSeen)
        scroll->ensureWidgetVisible(m_update, 0, 8);
}

bool HotelRoomDataScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placePanel();
    if (watched == m_banner
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Move
            || event->type() == QEvent::Resize))
        placePanel();
    if (watched == m_body && event->type() == QEvent::Paint && m_panel) {
        // The dark band behind the panel: it takes no clicks away from the page.
        QPainter p(m_body);
        p.fillRect(m_panel->geometry(), T::scrim);
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> HotelRoomDataScreen::updateRoom()
{
    if (!m_form || m_changes.isBusy())
        co_return;
    const auto v = [this](const char *key) { return m_form->value(QLatin1String(key)).trimmed(); };
    const HotelRooms::Edit edit{v("room_number"), v("floor"),  v("room_type"),  v("beds"),
                                v("price_per_night"), v("description"), v("status")};
    if (const QString problem = HotelRooms::problemOf(edit); !problem.isEmpty()) {
        showError(problem);
        co_return;
    }
    CallInput input;
    input.add(QStringLiteral("operation"), QStringLiteral("update_room"))
        .add(QStringLiteral("user_email"), m_email)
        .add(QStringLiteral("room_id"), m_editing.value(QStringLiteral("id")))
        .add(QStringLiteral("room_number"), edit.number.toInt())
        .add(QStringLiteral("floor"), edit.floor)
        .add(QStringLiteral("room_type"), edit.type)
        .add(QStringLiteral("beds"), edit.beds.toInt())
        .add(QStringLiteral("price_per_night"), edit.price.toDouble())
        .add(QStringLiteral("description"), edit.description)
        .add(QStringLiteral("status"), edit.status);
    CallOptions options;
    options.slot = QStringLiteral("change");
    options.busy = {m_update.data()};
    m_loading = true;
    const CallOutcome<QJsonObject> outcome = co_await m_changes.run(RoomCalls::update, input, options);
    if (outcome.dropped)
        co_return;
    m_loading = false;
    if (!outcome)
        co_return; // the panel stays with its input
    const QString message = JsonRead::text(*outcome.value, QStringLiteral("message"));
    showSuccess(message.isEmpty() ? QStringLiteral("Room updated successfully!") : message);
    closeEditPanel();
    co_await loadRooms();
}

// ---- delete ----

void HotelRoomDataScreen::confirmDelete(const QJsonObject &room)
{
    const std::optional<qint64> id = RecordKinds::idOf(HotelRooms::kind(), room);
    if (!id)
        return;
    const QString name = QStringLiteral("Room ") + valueText(room, "room_number");
    auto *text = new QLabel(QStringLiteral("Are you sure you want to delete %1?\n\nThis data can be restored within 30 days "
                                           "from the \"Deleted Data\" section in Customer Support. After 30 days, it will "
                                           "be permanently deleted.")
                                .arg(name));
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("confirmDeleteText"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelDelete"));
    Theme::setStyleRole(cancel, QStringLiteral("outlineButton"));
    auto *remove = new QPushButton(QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("confirmDelete"));
    Theme::setStyleRole(remove, QStringLiteral("dangerButton"));
    connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel); });
    const qint64 roomId = *id;
    connect(remove, &QPushButton::clicked, this, [this, remove, roomId] {
        closeGlassDialog(remove);
        deleteRoom(roomId);
    });
    openGlassDialog(this, QStringLiteral("Confirm Delete"), text, {cancel, remove});
}

QCoro::Task<> HotelRoomDataScreen::deleteRoom(qint64 id)
{
    CallInput input;
    input.add(QStringLiteral("operation"), QStringLiteral("delete_room"))
        .add(QStringLiteral("user_email"), m_email)
        .add(QStringLiteral("room_id"), id);
    CallOptions options;
    options.slot = QStringLiteral("change");
    options.texts = RoomCalls::removeTexts();
    if (m_update)
        options.busy = {m_update.data()};
    const CallOutcome<QJsonObject> outcome = co_await m_changes.run(RoomCalls::remove, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    const QString message = JsonRead::text(*outcome.value, QStringLiteral("message"));
    auto *text = new QLabel((message.isEmpty() ? QStringLiteral("Room deleted successfully.") : message)
                            + QStringLiteral("\n\n") + kRestoreNote);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("deletedText"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("deletedOk"));
    ok->setProperty("kind", "primary");
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok); });
    openGlassDialog(this, QStringLiteral("✓ Room Deleted"), text, {ok});
    co_await loadRooms();
}

#include "moc_room_screens.cpp"
