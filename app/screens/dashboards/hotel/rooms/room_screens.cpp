/*
 * Shows the hotel's rooms: one page adds them by form or spreadsheet, the other lists them as
 * cards to edit or delete. The answer's rooms are sorted, put in the list model and drawn by
 * RoomCardDelegate inside RoomGrid; a click on a card's footer comes back as a signal carrying
 * that room's JSON. Edit opens a panel laid over the page, whose values updateRoom() checks and
 * sends before it closes the panel and reloads the list. Delete runs through ListPage with the
 * words and input given in pageSetup(). closeEditPanel() clears the panel's pointers, and null
 * there means that no panel is open.
 */
#include "room_screens.h"
#include "documents/money_text.h"
#include "core/formats.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "models/hotel_room.h"
#include "ui/page_banner.h"
#include "room_calls.h"
#include "ui/records/record_cards.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/lists/list_view.h"
#include "ui/navigator.h"
#include "ui/site/product_strip.h"
#include "ui/records/record_import_tab.h"
#include "ui/record_session.h"
#include "ui/theme.h"
#include "ui/visibility.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace RoomTokens = Tokens::HotelRooms;

constexpr int kRoomBannerMs = 5000;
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
        RecordSession::showSuccess(this, Formats::counted(QStringLiteral("Successfully added %1 rooms"), count));
        // The import can finish while another page lies on top of this one. Popping then would
        // close that other page, so the page leaves only when it is the current one.
        if (auto *nav = Navigator::of(this); nav && Navigator::isCurrent(this))
            nav->pop();
    });
    addTab(m_import, MaterialIcon(0xe265), QStringLiteral("Excel Import")); // table chart
}

void HotelAddRoomScreen::goBack()
{
    // Asked at the moment of leaving, so a running import keeps the page open with a message;
    // otherwise the form page's own way back applies.
    if (m_import->isImportRunning()) {
        RecordSession::showError(this, QStringLiteral("Import in progress. Please wait until it finishes."));
        return;
    }
    RecordFormPage::goBack();
}

// ---- cards ----

RoomCardDelegate::RoomCardDelegate(QObject *parent) : CardDelegate([] {
    // The look is made in a lambda because the base class needs it before this constructor's body
    // runs.
    Look look;
    look.margins = QMarginsF(8, 8, 8, 8);
    look.radius = 14;
    // Only a starting size: RoomGrid::relayout() replaces the width to suit the columns, while the
    // height stays kCardHeight.
    look.cell = QSize(360, int(kCardHeight));
    look.border = Tokens::Records::hubCardBorder;
    return look;
}(), parent)
{
}

QColor RoomCardDelegate::statusColor(const QString &status)
{
    // The cases are the ranks HotelRooms::rank() gives, not values of the status text, so a change
    // to that ranking has to be followed here. A status outside the four gets the neutral colour.
    switch (HotelRooms::rank(status)) {
    case 1: return RoomTokens::uncleaned;
    case 2: return RoomTokens::booked;
    case 3: return RoomTokens::available;
    case 4: return RoomTokens::maintenance;
    default: return RoomTokens::otherStatus;
    }
}

QRectF RoomCardDelegate::footer(const QRectF &card) const
{
    // Inset by 12 at the sides and ending 12 above the card's bottom edge (48 less the height of
    // 36). Painting and hit testing both start from this rectangle, so the buttons are pressed
    // where they are drawn.
    return QRectF(card.left() + 12, card.bottom() - 48, card.width() - 24, 36);
}

RoomCardDelegate::Part RoomCardDelegate::partAt(const QRectF &cell, const QPointF &point) const
{
    const QRectF f = footer(cardRect(cell));
    if (!f.contains(point))
        return Part::None;
    // The footer is split at its centre with no dead zone, though the buttons are painted 8 apart.
    // In a footer from 20 to 340 the Edit button ends at 176, yet a click at 178 still edits; from
    // 180 on it deletes.
    return point.x() < f.center().x() ? Part::Edit : Part::Delete;
}

void RoomCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(option.rect);
    const QPainterPath shape = paintCard(painter, card, option);
    // Clipping to the card's shape gives the square-cornered band the card's rounded top corners.
    // The restore() at the end lifts the clip again.
    painter->setClipPath(shape);
    const QRectF band(card.left(), card.top(), card.width(), 72);
    const QFont base = option.font;
    // A placeholder has no room data, so it is drawn and left here, with its own restore() to
    // balance the save() above.
    if (index.data(PlaceholderRole).toBool()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(RoomTokens::placeholder);
        painter->drawRect(band);
        // Three grey bars, 34 apart, at 70, 60 and 50 percent of the card's width.
        for (int i = 0; i < 3; ++i)
            painter->drawRoundedRect(QRectF(card.left() + 16, band.bottom() + 18 + i * 34, card.width() * (0.7 - i * 0.1), 14), 6, 6);
        painter->drawRoundedRect(footer(card), 8, 8);
        painter->restore();
        return;
    }
    const QJsonObject room = index.data(RoomRole).toJsonObject();
    QLinearGradient gradient(band.topLeft(), band.topRight());
    gradient.setColorAt(0, RoomTokens::headerStart);
    gradient.setColorAt(1, RoomTokens::headerEnd);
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
    // The text starts 14 from the card's edge and stops 10 short of the badge. On a card 344 wide
    // with a badge of 92, the badge begins at 240, the text gets 216 and ends at 230.
    const qreal textWidth = badgeRect.left() - card.left() - 24;
    paintLine(painter, QRectF(card.left() + 14, band.top() + 10, textWidth, 28),
              QStringLiteral("Room ") + valueText(room, "room_number"), sized(base, 17, QFont::Bold), Qt::white);
    paintLine(painter, QRectF(card.left() + 14, band.top() + 38, textWidth, 22),
              QStringLiteral("Floor ") + valueText(room, "floor"), sized(base, 13), Qt::white);

    // From here y is the top of the next block and moves down as blocks are drawn, so the order of
    // the blocks below is also their order on the card.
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
    // A room without a description leaves the block out altogether, and the price box moves up
    // into its place.
    if (const QString description = valueText(room, "description"); !description.isEmpty()) {
        paintLine(painter, QRectF(card.left() + 14, y, card.width() - 28, 16), QStringLiteral("Description:"), label,
                  Tokens::mutedText);
        const QFont body = sized(base, 13);
        // Two lines are what the fixed height holds. The card is 284 high without its margins, so
        // the footer starts at 236; with two lines the price box runs from 190 to 224. A third
        // line would push its end to 242, into the buttons.
        const QStringList lines = elidedLines(description, body, int(card.width() - 28), 2);
        for (int i = 0; i < lines.size(); ++i)
            paintLine(painter, QRectF(card.left() + 14, y + 16 + i * 18, card.width() - 28, 18), lines.at(i), body,
                      Tokens::text);
        // Counts the lines really drawn, so a one-line description takes 42 and a two-line one 60.
        y += 18 + 18 * lines.size() + 6;
    }
    // Grouped as the lists group money; a price that is no amount as stored.
    const QString price = MoneyText::listedOrAsSent(valueText(room, "price_per_night"));
    const QRectF priceBox(card.left() + 12, y, card.width() - 24, 34);
    painter->setPen(Qt::NoPen);
    painter->setBrush(RoomTokens::priceFill);
    painter->drawRoundedRect(priceBox, 8, 8);
    // Name and price share one box, the first at its left and the second at its right, so the
    // price needs no measured position.
    paintLine(painter, priceBox.adjusted(10, 0, -10, 0), QStringLiteral("Price Per Night:"), label, RoomTokens::headerStart);
    paintLine(painter, priceBox.adjusted(10, 0, -10, 0), price, sized(base, 15, QFont::Bold), RoomTokens::headerStart,
              Qt::AlignRight | Qt::AlignVCenter);

    const QRectF f = footer(card);
    const QRectF edit(f.left(), f.top(), f.width() / 2 - 4, f.height());
    const QRectF remove(f.center().x() + 4, f.top(), f.width() / 2 - 4, f.height());
    const auto button = [&](const QRectF &r, const QColor &fill, MaterialIcon icon, const QString &text) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(r, 8, 8);
        const QFont font = sized(base, 13, QFont::DemiBold);
        // The 30 added to the text covers the 16 icon and the 6 after it, with 8 to spare, so that
        // icon and text are centred as one block. In a narrow button the block is held to the
        // button's width less 8.
        const qreal w = qMin(QFontMetricsF(font).horizontalAdvance(text) + 30, r.width() - 8);
        const QRectF content(r.center().x() - w / 2, r.top(), w, r.height());
        icon.paint(*painter, QRectF(content.left(), r.center().y() - 8, 16, 16), Qt::white, 16);
        paintLine(painter, content.adjusted(22, 0, 0, 0), text, font, Qt::white);
    };
    button(edit, RoomTokens::edit, MaterialIcon(0xe3c9), QStringLiteral("Edit"));
    button(remove, RoomTokens::remove, MaterialIcon(0xe872), QStringLiteral("Delete"));
    painter->restore();
}

bool RoomCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // Acts on the release of the button, and returns false for whatever it does not use, so the
    // view still handles those events in its usual way.
    if (event->type() != QEvent::MouseButtonRelease || index.data(PlaceholderRole).toBool())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // The signal carries the room itself and not its row, so receivers do not depend on the index
    // staying valid after a reload.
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
    // With the bar always there, the viewport keeps its width when rooms arrive or go, and
    // relayout() works out the columns from that width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_delegate = new RoomCardDelegate(this);
    setItemDelegate(m_delegate);
}

RoomGrid *RoomGrid::placeholders(QWidget *parent)
{
    auto *grid = new RoomGrid(parent);
    grid->setObjectName(QStringLiteral("roomPlaceholders"));
    // m_placeholders marks the grid as a placeholder grid: fillPlaceholders() does nothing without
    // it, and shownRooms() reports no rooms with it. It therefore has to be set before the grid is
    // filled. The grid is the model's parent and deletes it.
    grid->m_placeholders = new QStandardItemModel(grid);
    grid->setModel(grid->m_placeholders);
    grid->fillPlaceholders();
    return grid;
}

int RoomGrid::columnsFor(int width)
{
    return width >= 1100 ? 3 : width >= 750 ? 2 : 1;
}

void RoomGrid::fillPlaceholders()
{
    // Two rows of cards are wanted, so going from one column to three means six items in place of
    // two. An ordinary grid has no placeholder model and returns here.
    if (!m_placeholders || m_placeholders->rowCount() == 2 * m_columns)
        return;
    m_placeholders->clear();
    for (int i = 0; i < 2 * m_columns; ++i) {
        auto *item = new QStandardItem;
        item->setData(true, RoomCardDelegate::PlaceholderRole);
        item->setEditable(false);
        m_placeholders->appendRow(item);
    }
}

QList<QJsonObject> RoomGrid::shownRooms() const
{
    QList<QJsonObject> out;
    if (!model() || m_placeholders)
        return out;
    for (int i = 0; i < model()->rowCount(); ++i)
        out.append(model()->index(i, 0).data(RoomCardDelegate::RoomRole).toJsonObject());
    return out;
}

QRect RoomGrid::cellOf(int row) const
{
    // The rectangle is in viewport coordinates, so it changes as the grid is scrolled. A model has
    // to be set before this is called.
    return visualRect(model()->index(row, 0));
}

void RoomGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    relayout();
}

void RoomGrid::relayout()
{
    // Adds back the two viewport margins of 8, so the column steps are measured on the wider area:
    // a viewport of 734 counts as 750 and gets two columns.
    const int width = viewport()->width() + 16;
    m_columns = columnsFor(width);
    // The grid's 16 margin is the viewport's 8 and the cards' own 8.
    const int cell = qMax(160, (viewport()->width() - 1) / m_columns);
    // One unit is held back before dividing, so that a full row stays narrower than the viewport
    // and its last card is not wrapped. A viewport of 1084 gives three cells of 361, which take
    // 1083.
    const QSize size(cell, int(kCardHeight));
    // Stands before the early return below because the number of placeholders follows the column
    // count, not the cell size.
    fillPlaceholders();
    // Laid out again only when the cards change size: a scroll bar coming
    // and going must not start another round.
    if (size == gridSize())
        return;
    // The delegate's cell and the view's grid size have to agree, or cards would be painted at
    // another size than they are spaced, so both are set before the layout runs.
    m_delegate->setCell(size);
    setGridSize(size);
    doItemsLayout();
}

// ---- room management ----

ListPageSetup HotelRoomDataScreen::pageSetup()
{
    ListPageSetup s;
    s.screenName = QStringLiteral("HotelRoomDataScreen");
    s.title = QStringLiteral("Room Management");
    s.icon = MaterialIcon(0xe549); // hotel
    s.business = BusinessKind::Hotel;
    // Works on a copy of the shared call, so naming the list to read does not alter
    // RoomCalls::list itself.
    s.call.shape = CallShape(RoomCalls::list).readingLists({QStringLiteral("data.rooms")});
    s.call.input = [](const ListQuery &q) { return CallInput{{QStringLiteral("user_email"), q.userEmail}}; };
    // No data or no list (or null): no rooms. Anything else in their place:
    // a broken answer. The rooms come in housekeeping order.
    s.call.read = [](const QJsonObject &answer, const QHash<QString, RecordList> &lists, const ListQuery &,
                     QString *problem) -> std::optional<ListChunk> {
        // With "data" null or absent the page shows its empty state; with "data" as a string or an
        // array, listed stays empty and the answer counts as a failure.
        const QJsonValue data = answer.value(QStringLiteral("data"));
        const auto listed = data.isObject() ? Api::listIn(lists, answer, QStringLiteral("data.rooms"))
                            : JsonRead::isMissing(data) ? std::optional<RecordList>(RecordList())
                                                        : std::nullopt;
        if (!listed) {
            *problem = QStringLiteral("the answer holds no room data");
            return std::nullopt;
        }
        ListChunk chunk;
        chunk.records = HotelRooms::sorted(*listed);
        return chunk;
    };
    s.failures = RoomCalls::listTexts();
    // The constructor casts the view's cards to RoomGrid without a check, so this factory has to
    // go on returning that type.
    s.cardView = [](ListModel *model) -> QListView * {
        auto *grid = new RoomGrid;
        grid->setModel(model);
        return grid;
    };
    s.listName = QStringLiteral("roomGrid");
    s.states.empty = QStringLiteral("No rooms found\nThere are no rooms registered for your account.");
    s.states.emptyIcon = 0xe549;
    s.states.emptyName = QStringLiteral("noRooms");
    s.states.emptyRetry = QStringLiteral("Retry");
    s.states.emptyRetryName = QStringLiteral("retryRooms");
    s.states.retryName = QStringLiteral("retryRoomList");

    ListPageSetup::Removal removal;
    // A reference into removal, so the words set through it are already in place when removal is
    // assigned to the setup further down. Changes made after that assignment would not be seen
    // there.
    SoftDeleteWords &w = removal.words;
    w.confirmTitle = QStringLiteral("Confirm Delete");
    w.confirmLines = {QStringLiteral("Are you sure you want to delete Room {room_number}?"),
                      QStringLiteral("This data can be restored within 30 days from the \"Deleted Data\" section in "
                                     "Customer Support. After 30 days, it will be permanently deleted.")};
    w.retryInPlace = false;
    w.confirmName = QStringLiteral("deleteRoomDialog");
    w.confirmButtonName = QStringLiteral("confirmDelete");
    w.doneTitle = QStringLiteral("✓ Room Deleted");
    w.doneName = QStringLiteral("roomDeleted");
    w.doneButtonName = QStringLiteral("deletedOk");
    w.note.answerKey = QStringLiteral("message");
    w.note.answerFallback = QStringLiteral("Room deleted successfully.");
    w.note.lines = {{QStringLiteral("%answer")}, {kRestoreNote}};
    removal.shape = RoomCalls::remove;
    // The stored room calls its key "id" while the request calls it "room_id"; updateRoom() makes
    // the same translation.
    removal.input = [](const ListQuery &q, const QJsonObject &room) {
        return CallInput{{QStringLiteral("operation"), QStringLiteral("delete_room")},
                         {QStringLiteral("user_email"), q.userEmail},
                         {QStringLiteral("room_id"), room.value(QStringLiteral("id"))}};
    };
    removal.failures = RoomCalls::removeTexts();
    s.removal = removal;

    PageBanner::Look banner = PageBanner::lasting(kRoomBannerMs);
    banner.mark = true; // a tick on a success, an error mark on a failure
    s.messages = PageBanner::inColumn(banner);
    return s;
}

HotelRoomDataScreen::HotelRoomDataScreen(QWidget *parent)
    : ListPage(pageSetup(), parent), m_changes(this, RoomCalls::updateTexts())
{
    frame()->setAccent(RoomTokens::accent);
    // Failed updates are worded by updateTexts() and shown in the page's banner through say(),
    // which is why updateRoom() shows no text of its own when a call fails.
    m_changes.setErrorPresenter([this](const QString &message) { say(true, message); });
    m_grid = static_cast<RoomGrid *>(view()->cards());
    m_placeholders = RoomGrid::placeholders();
    view()->setPlaceholder(m_placeholders);
    connect(m_grid->cards(), &RoomCardDelegate::editRequested, this, &HotelRoomDataScreen::openEditPanel);
    connect(m_grid->cards(), &RoomCardDelegate::deleteRequested, this, &ListPage::confirmDelete);
    // The product's strip heads the page, above the messages.
    column()->insertWidget(0, new ProductStrip(RoomTokens::headerStart));
    // The banner comes from the messages setting in pageSetup() and is looked up here, so that
    // setting has to remain a PageBanner: placePanel() and the two getters below use it unchecked.
    m_banner = findChild<PageBanner *>();
    m_banner->installEventFilter(this); // the edit panel stays below it
    // The widget that carries the column's layout. The edit panel becomes its child but not part
    // of the layout, hence the event filter that moves the panel along and paints behind it.
    m_body = column()->parentWidget();
    m_body->installEventFilter(this);
    // A delete keeps the panel's update off while it runs; the list is then
    // loaded again where it is.
    setRemovalBusy([this] { return m_update ? QList<QWidget *>{m_update.data()} : QList<QWidget *>{}; });
    connect(this, &ListPage::deleted, this, [this] { reloadInPlace(); });
}

// Both getters read the one banner, so at most one of them returns its text: this one for an
// error, the next for anything else.
QString HotelRoomDataScreen::bannerError() const { return m_banner->isError() ? m_banner->shownText() : QString(); }
QString HotelRoomDataScreen::bannerSuccess() const { return m_banner->isError() ? QString() : m_banner->shownText(); }

// ---- edit panel ----

void HotelRoomDataScreen::openEditPanel(const QJsonObject &room)
{
    // Has to come before m_editing is set, because closing clears it. Pressing Edit on another
    // card thus replaces the open panel, and what was typed in it is dropped.
    closeEditPanel();
    m_editing = room;
    // No layout manages this widget, so placePanel() sets its geometry.
    auto *panel = new QWidget(m_body);
    panel->setObjectName(QStringLiteral("editRoomPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("editRoomScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The panel's head: the product's band with the close button, always in view.
    auto *head = ProductStrip::band(RoomTokens::headerStart);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("closeEditPanel"));
    close->setAutoRaise(true);
    close->setIcon(Icons::icon(Icons::close, Qt::white, 20));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &HotelRoomDataScreen::closeEditPanel);
    head->addTrailing(close);
    outer->addWidget(head);
    auto *card = new SectionCard(SectionCard::Heading{QStringLiteral("Edit Room"), {}, MaterialIcon(0xe3c9), RoomTokens::accent});
    m_form = new RecordFormView(HotelRooms::kind(), HotelRooms::kind().form(QStringLiteral("edit")), RoomTokens::accent);
    m_form->setObjectName(QStringLiteral("editRoomForm"));
    // Each field is filled with the stored value as text, and updateRoom() turns the numeric ones
    // back into numbers.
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
    // The returned task is not kept: a QCoro task starts at once and runs on by itself without
    // being awaited.
    connect(m_update, &QPushButton::clicked, this, [this] { updateRoom(); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_update, 2);
    card->body()->addLayout(buttons);
    // Under Update: a change whose answer was lost may already be saved.
    m_unanswered = new UnansweredSend(UnansweredSend::changeWords(QStringLiteral("room")), panel);
    card->body()->addWidget(m_unanswered->note());
    scroll->setWidget(card);
    outer->addWidget(scroll);
    // Set before placePanel(), which does nothing while m_panel is null. A child added to a
    // visible parent stays hidden until show(), and raise() puts it above its siblings.
    m_panel = panel;
    placePanel();
    panel->show();
    panel->raise();
}

void HotelRoomDataScreen::closeEditPanel()
{
    // The close and cancel buttons call this from their own click, so the panel is deleted later;
    // deleting it now would destroy the button while its signal is still running. The pointers are
    // cleared at once, so other code sees the panel as closed.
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
    // Up to 500 usable units the panel takes the whole width, beyond that a fixed 532. Both meet
    // at a body width of 532, so there is no jump at the step: a body of 520 gives 520, one of 900
    // gives 532.
    const int available = m_body->width() - 32;
    const int width = available <= 500 ? m_body->width() : 532;
    // Under the room the banner keeps, from the start: a message about the
    // edit is read above the panel, and its coming and going moves nothing
    // in the panel (a press aimed at Update lands on it, a time-out long
    // after the press leaves the panel where the user has it).
    const int top = m_banner->geometry().bottom() + 1 + 6;
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added above before the gap
    // of 6. A banner at 60 with a height of 40 puts the panel's top at 106.
    const QRect place(0, top, width, m_body->height() - top);
    // Several events of the banner and the body lead here, and most leave the place as it was; the
    // scroll position is then not touched.
    if (place == m_panel->geometry())
        return;
    // The update button the user just pressed stays in view as the window changes.
    const bool buttonSeen = m_update && Visibility::of(m_update).whole();
    // Whether the button was in view is found out before this line, since the new geometry changes
    // the answer. A user who had scrolled away from Update is not pulled back to it.
    m_panel->setGeometry(place);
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
    // Painted ahead of the body's own paint event, which still follows because the filter does not
    // consume it. The painter lives only in this block, so it has ended before the body may open
    // one of its own.
    if (watched == m_body && event->type() == QEvent::Paint && m_panel) {
        // The dark band behind the panel: it takes no clicks away from the page.
        QPainter p(m_body);
        p.fillRect(m_panel->geometry(), RoomTokens::scrim);
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> HotelRoomDataScreen::updateRoom()
{
    // A second press during a running update ends here, so one change is not sent twice.
    if (!m_form || m_changes.isBusy())
        co_return;
    const auto v = [this](const char *key) { return m_form->value(QLatin1String(key)).trimmed(); };
    const HotelRooms::Edit edit{v("room_number"), v("floor"),  v("room_type"),  v("beds"),
                                v("price_per_night"), v("description"), v("status")};
    if (const QString problem = HotelRooms::problemOf(edit); !problem.isEmpty()) {
        say(true, problem);
        co_return;
    }
    // Everything sent is gathered before the wait, including the id from m_editing, because the
    // panel can be closed while the call runs. Numbers go out as JSON numbers, so a room number
    // typed as "012" would be sent as 12.
    CallInput input;
    input.add(QStringLiteral("operation"), QStringLiteral("update_room"))
        .add(QStringLiteral("user_email"), identity().email)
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
    const CallOutcome<QJsonObject> outcome = co_await m_changes.run(RoomCalls::update, input, options);
    // Tested before anything of the page is touched after the wait.
    if (outcome.dropped)
        co_return;
    // The note belongs to the panel, which may have been closed during the wait, hence the test.
    // It hears of the outcome before the failure return below, so it is told of failures as well
    // as successes.
    if (m_unanswered)
        m_unanswered->sent(outcome.failure);
    if (!outcome)
        co_return; // the panel stays with its input
    // The server's own message is preferred; the fixed sentence stands in when there is none.
    const QString message = JsonRead::text(*outcome.value, QStringLiteral("message"));
    say(false, message.isEmpty() ? QStringLiteral("Room updated successfully!") : message);
    // Closed only after a success, and before the reload, so the list is not reloaded beneath a
    // panel that still shows the old input.
    closeEditPanel();
    co_await reloadInPlace();
}

#include "moc_room_screens.cpp"
