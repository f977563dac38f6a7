/*
 * Shows guest records, checked in or out, as a grid of cards filtered by date and status, from
 * which a record can be deleted and its documents viewed or saved. applyFilters checks the choice
 * and puts up the loading page, loadGuests fetches and stores the records, and showRecords draws
 * them. Changing a filter alone loads nothing. m_records and m_error together decide whether
 * cards, the empty text or a failure is drawn, so both must be set before showRecords runs.
 * deleteGuest uses the same load and the e-mail it stored. The width decides how the filters stand
 * and how many columns the grid has.
 */
#include "guest_data_screen.h"
#include "ui/lists/list_failure.h"

#include "core/formats.h"

#include "guest_calls.h"
#include "guest_rules.h"
#include "guest_widgets.h"
#include "core/json_read.h"
#include "ui/button_row.h"
#include "ui/document_files.h"
#include "ui/files/document_viewer.h"
#include "ui/files/file_content.h"
#include "ui/files/file_fetch.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/screen_catalogue.h"
#include "ui/side_scroll_row.h"
#include "ui/site/site_kit.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace H = Tokens::HotelGuests;
using GuestRules::text;

namespace {

// One date button: the words on it, and the key that is sent as the "filter" field.
struct DateKey
{
    const char *label;
    const char *key;
};
// The order here is the order of the buttons. The key also names the button, so "Today" is
// "date_day". The key "custom" is compared by name further down, so it cannot be renamed here
// alone.
const DateKey kDates[] = {{"All", "all"}, {"Today", "day"}, {"Week", "week"}, {"Month", "month"}, {"Year", "year"}, {"Custom", "custom"}};
const QString kDocumentPrefix = QStringLiteral("/institute/guest_document/");
// From this width on the page counts as wide.
constexpr int kWide = 700;
constexpr int kWidestColumn = 1200;
constexpr int kEdge = 16;

// Replaces whatever text() gives back as empty, so required lines of a card still say something.
QString guestOrText(const QJsonObject &o, const char *key, const QString &fallback)
{
    const QString v = text(o, QString::fromLatin1(key));
    return v.isEmpty() ? fallback : v;
}

QLabel *guestSectionTitle(const QString &title)
{
    auto *label = new QLabel(title);
    Theme::setText(label, Tokens::Forms::fieldLabel, H::primary);
    return label;
}

} // namespace

// Builds the filters, the notices and the two-page stack, and reads nothing. Records come with the
// first applyFilters, through the frame's callback, "Apply" or "Retry".
GuestDataScreen::GuestDataScreen(QWidget *parent) : QWidget(parent), m_calls(this, GuestCalls::guestRecordTexts())
{
    setObjectName(QStringLiteral("GuestDataScreen"));
    auto *frame = GuestWidgets::frame(this, QStringLiteral("Guest Records"), MaterialIcon(0xe7fb), [this] { applyFilters(); });

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    m_body = layout;
    layout->setContentsMargins(kEdge, 12, kEdge, 0);
    // Filters.
    auto *filters = new SectionCard;
    auto *dateLabel = new QLabel(QStringLiteral("Date Filter"));
    Theme::setText(dateLabel, Tokens::Forms::fieldLabel, Tokens::Forms::label);
    filters->body()->addWidget(dateLabel);
    // The date buttons wrap when wide; narrow, they keep one row that scrolls sideways.
    m_dateWrap = new QWidget;
    m_dateWrap->setObjectName(QStringLiteral("dateWrap"));
    // The layout installs itself on the widget, so no pointer is kept; arrangeFilters gets it back
    // through layout().
    new SiteKit::FlowLayout(m_dateWrap, 8, 8);
    m_dateRow = new SideScrollRow;
    m_dateRow->setObjectName(QStringLiteral("dateRow"));
    m_dateRow->row()->setSpacing(8);
    for (const DateKey &d : kDates) {
        auto *b = new QToolButton;
        b->setText(QString::fromLatin1(d.label));
        const QString key = QString::fromLatin1(d.key);
        b->setObjectName(QStringLiteral("date_") + key);
        // A click on a checkable button flips it by itself. setDateFilter then sets every button's
        // state again, so a click on the button already chosen leaves it checked.
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        Theme::setStyleRole(b, QStringLiteral("filterChip"));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Only notes the choice; the call waits for applyFilters.
        connect(b, &QToolButton::clicked, this, [this, key] { setDateFilter(key); });
        m_dateButtons.insert(key, b);
    }
    filters->body()->addWidget(m_dateWrap);
    filters->body()->addWidget(m_dateRow);
    m_custom = new QWidget;
    auto *custom = new QBoxLayout(QBoxLayout::LeftToRight, m_custom);
    m_customRow = custom;
    custom->setContentsMargins(0, 0, 0, 0);
    m_from = new PickerField(FormField::Kind::Date, QStringLiteral("from_date"), QStringLiteral("From Date"));
    m_from->setObjectName(QStringLiteral("from_date"));
    m_from->setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    m_to = new PickerField(FormField::Kind::Date, QStringLiteral("to_date"), QStringLiteral("To Date"));
    m_to->setObjectName(QStringLiteral("to_date"));
    m_to->setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    m_from->setHint(QStringLiteral("Select From Date"));
    m_to->setHint(QStringLiteral("Select To Date"));
    custom->addWidget(m_from);
    custom->addWidget(m_to);
    filters->body()->addWidget(m_custom);
    m_statusRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_status = new ChoiceField(QStringLiteral("status"), QStringLiteral("Status"),
                               {{QStringLiteral("all"), QStringLiteral("All Statuses")},
                                {QStringLiteral("checked_in"), QStringLiteral("Checked In")},
                                {QStringLiteral("checked_out"), QStringLiteral("Checked Out")}});
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setValue(QStringLiteral("all"));
    m_apply = new QPushButton(QStringLiteral("Apply"));
    m_apply->setObjectName(QStringLiteral("apply"));
    GuestWidgets::paintButton(m_apply, H::primary);
    m_apply->setMinimumHeight(40);
    m_statusRow->addWidget(m_status);
    m_statusRow->addWidget(m_apply);
    filters->body()->addLayout(m_statusRow);
    connect(m_apply, &QPushButton::clicked, this, [this] { applyFilters(); });
    layout->addWidget(filters);
    m_alerts = new GuestWidgets::Alerts;
    layout->addWidget(m_alerts);
    m_calls.setErrorPresenter([this](const QString &message) { m_alerts->showError(message); });

    m_stack = GuestWidgets::loadingStack();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *cards = new QWidget;
    m_grid = new QGridLayout(cards);
    m_grid->setSpacing(16);
    // Keeps a few cards at the top instead of spreading the rows over the page's height.
    m_grid->setAlignment(Qt::AlignTop);
    scroll->setWidget(cards);
    m_stack->addWidget(scroll);
    layout->addWidget(m_stack, 1);
    frame->setBody(body);
    // The date buttons stand in no row until this places them, so it has to come after they and
    // both rows are made. showRecords fills the list page, which is still behind the loading page.
    arrangeFilters();
    showFilters();
    showRecords();
}

// A width of 1100 gives three columns and 1099 two; 700 gives two and 699 one. The step to two is
// kWide, the same width at which the filters change their arrangement.
int GuestDataScreen::columnsFor(int width) { return width >= 1100 ? 3 : width >= kWide ? 2 : 1; }

// showRecords rebuilds the cards, which is too much for each step of a drag, so it runs only when
// the column count changes: from 1150 to 1120 nothing is redrawn, from 1120 to 1090 the grid goes
// from three columns to two.
void GuestDataScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeFilters();
    if (columnsFor(width()) != m_columns)
        showRecords();
}

// Sets the side margins at any width, and moves the filters only when the page crosses kWide. At
// 1600 wide the side is 16 + (1600 - 1200 - 32) / 2 = 200, which leaves a column of 1200; at 1000
// the difference is negative, qMax makes it 0, and the side is 16.
void GuestDataScreen::arrangeFilters()
{
    // Wide, the filters, notices and list stand in a centred column.
    const int side = kEdge + qMax(0, (width() - kWidestColumn - 2 * kEdge) / 2);
    if (m_body->contentsMargins().left() != side)
        m_body->setContentsMargins(side, 12, side, 0);
    const bool wide = width() >= kWide;
    // Below this line widgets change places, so a resize that stays on one side of kWide ends
    // here.
    if (m_wide == wide)
        return;
    m_wide = wide;
    // The row the buttons leave, which is the one not wanted now. The first time they are in
    // neither, and removeWidget then does nothing.
    QLayout *from = wide ? static_cast<QLayout *>(m_dateRow->row()) : m_dateWrap->layout();
    // Goes by kDates rather than by m_dateButtons, so the buttons keep their order from "All" to
    // "Custom" in either row.
    for (const DateKey &d : kDates) {
        QToolButton *b = m_dateButtons.value(QString::fromLatin1(d.key));
        from->removeWidget(b);
        if (wide)
            m_dateWrap->layout()->addWidget(b);
        else
            m_dateRow->addWidget(b);
    }
    m_dateWrap->setVisible(wide);
    m_dateRow->setVisible(!wide);
    // Wide, the status takes two thirds beside "Apply"; narrow, "Apply" stands under it, whole width.
    m_statusRow->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_statusRow->setStretchFactor(m_status, wide ? 2 : 0);
    m_statusRow->setStretchFactor(m_apply, wide ? 1 : 0);
    // An empty alignment lets the button fill its place, which gives the whole width when narrow.
    m_statusRow->setAlignment(m_apply, wide ? Qt::AlignBottom : Qt::Alignment());
    // Narrow, the two day boxes stand one under the other, their words whole.
    m_customRow->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Page 0 of the stack is the loading page, so the page itself is the state.
bool GuestDataScreen::isLoading() const { return m_stack->currentIndex() == 0; }

// The cards on show stay those of the last load until applyFilters runs.
void GuestDataScreen::setDateFilter(const QString &key)
{
    m_dateFilter = key;
    showFilters();
}

void GuestDataScreen::setStatusFilter(const QString &key) { m_status->setValue(key); }

// Expects ISO days, the form in which applyFilters reads them back. It does not choose the
// "custom" filter; setDateFilter does that.
void GuestDataScreen::setCustomDays(const QString &from, const QString &to)
{
    m_from->setValue(from);
    m_to->setValue(to);
}

// Checks the one button whose key is m_dateFilter and gives the others their plain colours, so the
// marks follow the member and not the clicks. The two day boxes show for "custom" only.
void GuestDataScreen::showFilters()
{
    for (auto it = m_dateButtons.cbegin(); it != m_dateButtons.cend(); ++it) {
        const bool on = it.key() == m_dateFilter;
        it.value()->setChecked(on);
        if (on)
            Theme::setRoleColors(it.value(), H::primary, H::primary, H::primary, Tokens::white);
        else
            Theme::setRoleColors(it.value(), Tokens::white, Tokens::hover, Tokens::border, Tokens::text);
    }
    m_custom->setVisible(m_dateFilter == QLatin1String("custom"));
}

// A bad choice of days is told before the loading page goes up, and the cards on show stay. The
// comparison is strict, so the same day in both boxes passes.
QCoro::Task<> GuestDataScreen::applyFilters()
{
    if (m_dateFilter == QLatin1String("custom")) {
        if (m_from->value().isEmpty() || m_to->value().isEmpty()) {
            m_alerts->showError(QStringLiteral("Please select both a from date and a to date."));
            co_return;
        }
        if (QDate::fromString(m_from->value(), Qt::ISODate) > QDate::fromString(m_to->value(), Qt::ISODate)) {
            m_alerts->showError(QStringLiteral("The from date must not be after the to date."));
            co_return;
        }
    }
    QPointer<GuestDataScreen> self(this);
    m_stack->setCurrentIndex(0);
    co_await loadGuests();
    // Done whatever the load gave: by now showRecords has drawn either the records or the failure,
    // or the earlier cards have been kept.
    if (self)
        m_stack->setCurrentIndex(1);
}

// True only when a readable list was stored. It leaves the stack's page to its callers,
// applyFilters and deleteGuest, which put up the loading page and take it down again.
QCoro::Task<bool> GuestDataScreen::loadGuests()
{
    QPointer<GuestDataScreen> self(this);
    const auto identity = co_await RecordSession::orLoseSession(this, QStringLiteral("User not found. Please login again."));
    if (!self || !identity)
        co_return false;
    m_userEmail = identity->email;
    CallInput input{{QStringLiteral("user_email"), m_userEmail},
                    {QStringLiteral("filter"), m_dateFilter},
                    {QStringLiteral("status"), m_status->value()}};
    // Tested here as well, because deleteGuest comes straight to this method without the checks of
    // applyFilters, and the boxes may have been emptied since. Days left over from an earlier
    // custom choice are not sent with another filter.
    if (m_dateFilter == QLatin1String("custom") && !m_from->value().isEmpty() && !m_to->value().isEmpty()) {
        input.add(QStringLiteral("from_date"), m_from->value());
        input.add(QStringLiteral("to_date"), m_to->value());
    }
    CallOptions listOptions;
    listOptions.slot = QStringLiteral("list");
    // Noted before the wait, together with the input: the user can change the filters while the
    // call runs, and m_shownSelection must name what was asked for, not what is chosen when the
    // answer comes.
    const QStringList selection{m_dateFilter, m_status->value(), m_from->value(), m_to->value()};
    const auto outcome = co_await m_calls.run(GuestCalls::guestRecords, input, listOptions);
    if (outcome.dropped)
        co_return false;
    // No list, or null: no records. A list of another kind: a broken answer.
    std::optional<RecordList> records;
    if (outcome)
        records = outcome.list(QStringLiteral("guests"));
    // Empty in two cases, a failed call and an answer whose list cannot be read; "outcome" tells
    // them apart below.
    if (!records) {
        const QString words = outcome ? GuestCalls::guestRecordTexts().notJson : ListFailure::words(outcome.failure);
        if (outcome)
            m_alerts->showError(words); // else the runner's banner has said why
        // The guests of this filter shown stay; else the failure stands in
        // their place, never "No guest records found".
        const bool same = selection == m_shownSelection && !m_records.isEmpty();
        // If "week" is on show with cards and a repeat of "week" fails, the selection is the same
        // and the cards may stay. If "month" was asked instead, it is not. An empty errorView
        // means that the cards are kept.
        m_error = ListFailure::decide(this, words, same, [](const QString &) {}).errorView;
        if (!m_error.isEmpty()) {
            // Emptied before the redraw, since showRecords looks at m_error only when there are no
            // records. Clearing the selection too keeps a later failure from being taken for one
            // over cards still on show.
            m_records.clear();
            m_shownSelection.clear();
            showRecords();
        }
        co_return false;
    }
    // Cleared first, or an empty list would show the old failure instead of "No guest records
    // found".
    m_error.clear();
    m_shownSelection = selection;
    m_records = *records;
    // A new list starts again at one page of cards, however many were unfolded before.
    m_limit = GuestWidgets::kCardsPerPage;
    showRecords();
    co_return true;
}

// Rebuilds the whole grid from m_records, m_error and m_limit. Columns beyond the present count
// get a stretch of 0: the grid layout outlives its cards, and after going from three columns to
// one the old shares would still take up room.
void GuestDataScreen::showRecords()
{
    GuestWidgets::clear(m_grid);
    // Kept for resizeEvent, which compares it with the count for the new width.
    m_columns = columnsFor(width());
    // Every column its share, even while fewer cards than columns fill them.
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
    if (m_records.isEmpty()) {
        auto *empty = new QWidget;
        empty->setObjectName(m_error.isEmpty() ? QStringLiteral("emptyRecords") : QStringLiteral("failedRecords"));
        auto *l = new QVBoxLayout(empty);
        auto *text = m_error.isEmpty()
                         ? GuestWidgets::emptyState(QStringLiteral("emptyText"),
                                                    QStringLiteral("No guest records found\nThere are no guest records for the selected filter."))
                         : GuestWidgets::emptyState(QStringLiteral("errorText"), m_error);
        auto *retry = new QPushButton(QStringLiteral("Retry"));
        retry->setObjectName(QStringLiteral("retry"));
        GuestWidgets::paintButton(retry, H::primary);
        connect(retry, &QPushButton::clicked, this, [this] { applyFilters(); });
        l->addWidget(text);
        l->addWidget(retry, 0, Qt::AlignCenter);
        m_grid->addWidget(empty, 0, 0, 1, m_columns);
        return;
    }
    // m_limit grows by a page with each "show more". If a page were 20 cards, 50 records would
    // show as 20, then 40, then 50. The qMax gives at least one page whatever m_limit holds.
    const int shown = qMin<int>(m_records.size(), qMax(m_limit, GuestWidgets::kCardsPerPage));
    // Row by row: with three columns, card 4 goes to row 1, column 1, both counted from 0.
    for (int i = 0; i < shown; ++i)
        m_grid->addWidget(card(m_records.at(i)), i / m_columns, i % m_columns);
    if (shown < m_records.size()) {
        QPushButton *more = GuestWidgets::showMore(int(m_records.size()) - shown);
        connect(more, &QPushButton::clicked, this, [this, shown] {
            m_limit = shown + GuestWidgets::kCardsPerPage;
            showRecords();
        });
        // Rounded up to the first free row: seven cards in three columns fill rows 0 to 2, and (7
        // + 2) / 3 = 3. It spans all columns.
        m_grid->addWidget(more, (shown + m_columns - 1) / m_columns, 0, 1, m_columns);
    }
}

// Builds one record's card: a coloured header, a scrolling middle and a row of buttons. The
// buttons hold copies of the record or document, so a later load that replaces m_records does not
// change what they act on.
QWidget *GuestDataScreen::card(const QJsonObject &record)
{
    const bool out = GuestRules::checkedOut(record);
    const auto id = GuestRules::idOf(record);
    // Made where it stands: a card made apart is styled again, whole, when the grid takes it.
    auto *card = new SectionCard(m_grid->parentWidget());
    card->setObjectName(QStringLiteral("guestRecord"));
    // One height for all cards keeps the grid's rows even. The middle part has the stretch and
    // scrolls, so a long record does not push the buttons out.
    card->setFixedHeight(460);
    auto *header = new QWidget;
    header->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(header, QStringLiteral("gradientRule"));
    Theme::setRoleColors(header, H::primary, {}, H::secondary);
    auto *hl = new QVBoxLayout(header);
    auto *top = new QHBoxLayout;
    auto *name = new QLabel(guestOrText(record, "name", QStringLiteral("Unknown Guest")));
    name->setObjectName(QStringLiteral("guestName"));
    // A guest's name is data: plain text keeps tags in it from being drawn as markup.
    name->setTextFormat(Qt::PlainText);
    Theme::setText(name, H::cardTitle, Tokens::white);
    auto *badge = new QLabel(out ? QStringLiteral("Checked Out") : QStringLiteral("Checked In"));
    badge->setObjectName(QStringLiteral("statusBadge"));
    badge->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(badge, QStringLiteral("softPill"));
    Theme::setRoleColors(badge, out ? H::danger : H::success, {}, out ? H::danger : H::success, Tokens::white);
    top->addWidget(name, 1);
    top->addWidget(badge);
    hl->addLayout(top);
    auto *checkin = new QLabel(QStringLiteral("%1 at %2").arg(guestOrText(record, "checkin_date", QStringLiteral("N/A")),
                                                          Formats::timeWithAmPm(text(record, QStringLiteral("checkin_time")))));
    checkin->setObjectName(QStringLiteral("checkinLine"));
    Theme::setText(checkin, Tokens::Type::body, Tokens::white);
    hl->addWidget(checkin);
    card->body()->addWidget(header);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *il = new QVBoxLayout(inner);
    il->addWidget(GuestWidgets::detailRow(QStringLiteral("Contact:"), guestOrText(record, "contact_number", QStringLiteral("N/A")), 120));
    il->addWidget(GuestWidgets::detailRow(QStringLiteral("Email:"), guestOrText(record, "email", QStringLiteral("N/A")), 120));
    il->addWidget(GuestWidgets::detailRow(QStringLiteral("Address:"), guestOrText(record, "address", QStringLiteral("N/A")), 120));
    auto *rooms = new QHBoxLayout;
    auto *roomsLabel = new QLabel(QStringLiteral("Rooms:"));
    roomsLabel->setFixedWidth(100);
    rooms->addWidget(roomsLabel);
    rooms->addWidget(GuestWidgets::roomChips(GuestRules::roomsOf(record)), 1);
    il->addLayout(rooms);
    il->addWidget(GuestWidgets::detailRow(QStringLiteral("ID Proof:"), guestOrText(record, "id_proof_type", QStringLiteral("N/A")), 120));
    // A guest still in the house has no check-out day or time to show, so the box is left out
    // rather than filled with "N/A".
    if (out) {
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("checkoutBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        Theme::setStyleRole(box, QStringLiteral("noticeBox"));
        Theme::setRoleColors(box, Tokens::alpha(H::info, 26), {}, H::info, Tokens::text);
        auto *bl = new QVBoxLayout(box);
        bl->addWidget(GuestWidgets::detailRow(QStringLiteral("Checkout Date:"), guestOrText(record, "checkout_date", QStringLiteral("N/A")), 120));
        bl->addWidget(GuestWidgets::detailRow(QStringLiteral("Checkout Time:"),
                                              Formats::timeWithAmPm(text(record, QStringLiteral("checkout_time"))), 120));
        il->addWidget(box);
    }
    // These three appear only when filled, unlike the lines above, which say "N/A".
    for (const auto &[label, key] : {std::pair{"Transaction ID:", "transaction_id"}, std::pair{"Cheque No:", "cheque_number"},
                                     std::pair{"Special Requests:", "special_requests"}})
        if (const QString v = text(record, QString::fromLatin1(key)); !v.isEmpty())
            il->addWidget(GuestWidgets::detailRow(QString::fromLatin1(label), v, 120));
    // A missing field, or one that is no array, reads as an empty array and drops the section with
    // its title. The documents below work the same way.
    const QJsonArray members = record.value(QStringLiteral("members")).toArray();
    if (!members.isEmpty()) {
        il->addWidget(guestSectionTitle(QStringLiteral("Accompanying Members")));
        for (const QJsonValue &v : members) {
            const QJsonObject m = v.toObject();
            il->addWidget(GuestWidgets::detailRow(
                QStringLiteral("Name:"),
                QStringLiteral("%1, %2, %3").arg(guestOrText(m, "name", QStringLiteral("N/A")), guestOrText(m, "age", QStringLiteral("N/A")),
                                                 guestOrText(m, "gender", QStringLiteral("N/A"))),
                120));
        }
    }
    const QJsonArray documents = record.value(QStringLiteral("documents")).toArray();
    if (!documents.isEmpty()) {
        il->addWidget(guestSectionTitle(QStringLiteral("ID Proof Documents")));
        for (const QJsonValue &v : documents) {
            const QJsonObject doc = v.toObject();
            il->addWidget(GuestWidgets::detailRow(QStringLiteral("Document:"), guestOrText(doc, "document_name", QStringLiteral("N/A")), 120));
            auto *view = new QPushButton(QStringLiteral("View Document"));
            view->setObjectName(QStringLiteral("viewDocument"));
            GuestWidgets::paintButton(view, H::primary);
            auto *download = new QPushButton(QStringLiteral("Download"));
            download->setObjectName(QStringLiteral("downloadDocument"));
            GuestWidgets::paintButton(download, H::secondary);
            // A card of the two-column grid can be narrower than the pair abreast.
            il->addWidget(new ButtonRow({view, download}, 6));
            connect(view, &QPushButton::clicked, this, [this, doc] { viewDocument(doc); });
            connect(download, &QPushButton::clicked, this, [this, doc] { downloadDocument(doc); });
        }
    }
    il->addStretch();
    scroll->setWidget(inner);
    card->body()->addWidget(scroll, 1);

    auto *footer = new QHBoxLayout;
    if (!out) {
        auto *checkOut = new QPushButton(QStringLiteral("Check Out"));
        checkOut->setObjectName(QStringLiteral("checkOut"));
        GuestWidgets::paintButton(checkOut, H::success);
        // Follows the same rule as "Delete": no usable id, no action.
        checkOut->setEnabled(id.has_value());
        connect(checkOut, &QPushButton::clicked, this, [this, record] { confirmCheckout(record); });
        footer->addWidget(checkOut);
    }
    auto *del = new QPushButton(QStringLiteral("Delete"));
    del->setObjectName(QStringLiteral("deleteGuest"));
    GuestWidgets::paintButton(del, H::danger);
    // A record without a usable id cannot be deleted.
    del->setEnabled(id.has_value());
    connect(del, &QPushButton::clicked, this, [this, record] { deleteGuest(record); });
    footer->addWidget(del);
    card->body()->addLayout(footer);
    return card;
}

// Does not check the guest out itself. After the yes it opens the exit screen, where the call is
// made behind a question of its own. The record is not handed over, so the guest has to be picked
// there again.
QCoro::Task<> GuestDataScreen::confirmCheckout(QJsonObject record)
{
    QPointer<GuestDataScreen> self(this);
    const auto watch = m_calls.watch();
    const QString title = QStringLiteral("Confirm Checkout");
    const QString question = QStringLiteral("Are you sure you want to check out %1?").arg(guestOrText(record, "name", QStringLiteral("Guest")));
    const QString yes = QStringLiteral("Checkout");
    const bool sure = co_await GuestWidgets::confirm(this, title, question, yes, false);
    if (!watch || !self || !sure)
        co_return;
    ScreenCatalogue::open(this, QStringLiteral("ExitEntryScreen"), ScreenContext::current(BusinessKind::Hotel));
}

// Asks, sends the delete, settles what became of it, then says so in a dialog. The record comes by
// value because the coroutine outlives the click, and the card it came from can be rebuilt while
// it waits.
QCoro::Task<> GuestDataScreen::deleteGuest(QJsonObject record)
{
    QPointer<GuestDataScreen> self(this);
    const auto id = GuestRules::idOf(record);
    if (!id)
        co_return;
    // Taken before the question, to cover the time the dialog is open.
    const auto watch = m_calls.watch();
    const QString title = QStringLiteral("Confirm Delete");
    const QString question =
        QStringLiteral("Are you sure you want to delete the guest record for %1? It can be restored from Deleted Data within 30 days.")
            .arg(guestOrText(record, "name", QStringLiteral("Guest")));
    const QString yes = QStringLiteral("Delete");
    const bool sure = co_await GuestWidgets::confirm(this, title, question, yes, true);
    if (!watch || !self || !sure)
        co_return;
    m_stack->setCurrentIndex(0);
    CallOptions options;
    options.slot = QStringLiteral("delete");
    // The runner stays quiet because the dialog at the end tells the failure; with both, the user
    // would read it twice.
    options.showErrors = false;
    options.texts = GuestCalls::deleteGuestTexts();
    // m_userEmail is set by then: the delete button stands on a card, and cards are drawn only
    // from records that loadGuests stored after it noted the e-mail.
    const CallInput input{{QStringLiteral("guest_id"), QString::number(*id)},
                          {QStringLiteral("user_email"), m_userEmail},
                          {QStringLiteral("delete_guest"), QStringLiteral("1")}};
    const auto outcome = co_await m_calls.run(GuestCalls::deleteGuest, input, options);
    if (outcome.dropped)
        co_return;
    // The first guess at the result, taken from the answer or the failure. When the call may have
    // gone through after all, the list read again corrects both values; if that read fails too,
    // the failure's own message stands.
    QString message = outcome ? text(*outcome.value, QStringLiteral("message")) : outcome.failure.message;
    bool deleted = outcome.value.has_value();
    if (!outcome && outcome.failure.mayHaveBeenDone()) {
        // It may have gone through: the list read again says whether it went.
        if (co_await loadGuests() && self) {
            // Looks for the id in the fresh list. The id has a value here, so a record without one
            // does not match.
            bool there = false;
            for (const QJsonObject &r : m_records)
                there = there || GuestRules::idOf(r) == id;
            deleted = !there;
            message = there ? QStringLiteral("This guest is still there: the delete may not have gone through. Try again.")
                            : QString();
        }
        // The load above may also have ended because the screen was closed, so this test stands
        // outside its branch.
        if (!self)
            co_return;
    }
    // Empty either because the answer carried no message or because the list read again showed the
    // guest gone.
    if (deleted && message.isEmpty())
        message = QStringLiteral("Guest deleted successfully!");
    m_stack->setCurrentIndex(1);
    const bool readAgain = !outcome && outcome.failure.mayHaveBeenDone();
    // A fresh watch for the time the result dialog is open.
    const auto shown = m_calls.watch();
    co_await GuestWidgets::result(this, message, deleted);
    // Only a delete confirmed by its own answer goes on to load the list. A doubtful one has had
    // its reading above, and a plain failure gives no reason for one.
    if (!shown || !self || !outcome || readAgain)
        co_return;
    co_await loadGuests();
}

// Both tests are needed: "/institute/guest_document/7" passes, "/institute/guest_document/../x"
// has the right start but fails on the dots. An empty address, or a full one with a scheme and
// host, fails on the start.
bool GuestDataScreen::isDocumentAddress(const QString &url)
{
    // The token goes only to the documents' own place on the service.
    return url.startsWith(kDocumentPrefix) && !url.contains(QLatin1String(".."));
}

// Content carried in the record wins over the address, and then nothing has to be fetched. With
// neither usable, the user is told and no viewer opens.
void GuestDataScreen::viewDocument(QJsonObject document)
{
    // The bytes the answer carries, else the document's stored address.
    const std::optional<QByteArray> content = GuestRules::documentContent(document);
    const QString url = text(document, QStringLiteral("document_url"));
    if (!content && !isDocumentAddress(url)) {
        m_alerts->showError(QStringLiteral("No document content available"));
        return;
    }
    DocumentViewer::Options o;
    o.title = text(document, QStringLiteral("document_name"));
    o.name = o.title;
    // Just one of bytes and path is set. The test above has already made sure that the address is
    // acceptable when there is no content.
    if (content)
        o.bytes = *content;
    else
        o.path = url;
    o.pdf = DocumentViewer::PdfPlace::Inline;
    // Leaves 1024 bytes of room above the document limit. downloadDocument uses the same sum, so
    // keep the two alike, or a document could be viewed but not saved.
    o.maxBytes = GuestRules::kMaxDocumentBytes + 1024;
    o.fetchTexts = GuestCalls::documentTexts({});
    o.texts.title = QStringLiteral("Document");
    o.texts.failed = QStringLiteral("Unable to load document");
    o.texts.empty = QStringLiteral("No document content available");
    o.texts.unsupported = o.texts.badPicture = o.texts.badPdf = QStringLiteral("Unable to display document");
    o.texts.download = QStringLiteral("Download Document");
    o.texts.saveTitle = QStringLiteral("Save ID proof");
    o.texts.fallbackStem = QStringLiteral("id_proof");
    o.texts.saveFailedPrefix = QStringLiteral("Error downloading document: ");
    o.barStart = H::primary;
    o.barEnd = H::secondary;
    o.widthFraction = 0.96;
    o.heightFraction = 0.8;
    DocumentViewer::open(this, o);
}

// Gets the bytes from the record or by a fetch, then hands them to the save step, so both sources
// end in the same place. The document comes by value, as it is read again for its name after the
// fetch.
QCoro::Task<> GuestDataScreen::downloadDocument(QJsonObject document)
{
    QPointer<GuestDataScreen> self(this);
    const std::optional<QByteArray> content = GuestRules::documentContent(document);
    const QString url = text(document, QStringLiteral("document_url"));
    // The same test as in viewDocument, made before anything is fetched.
    if (!content && !isDocumentAddress(url)) {
        m_alerts->showError(QStringLiteral("No document content available for download"));
        co_return;
    }
    const auto watch = m_calls.watch();
    QByteArray bytes;
    if (content) {
        bytes = *content;
    } else {
        FileFetch::Request fetch;
        fetch.path = url;
        fetch.maxBytes = GuestRules::kMaxDocumentBytes + 1024;
        fetch.texts = GuestCalls::documentTexts(QStringLiteral("Unable to load document: "));
        const FileFetch::Fetched fetched = co_await FileFetch::fetch(std::move(fetch));
        // A lost session ends here without a word about the document, as does a screen that was
        // closed meanwhile.
        if (!watch || !self || fetched.failure.kind == Failure::Kind::SessionLost)
            co_return;
        // A fetch that worked but brought no bytes counts as no content, so an empty file is never
        // offered for saving. The failure's message is used only when the fetch itself failed.
        if (!fetched || fetched.bytes.isEmpty()) {
            m_alerts->showError(fetched ? QStringLiteral("No document content available for download") : fetched.failure.message);
            co_return;
        }
        bytes = fetched.bytes;
    }
    // The document's own name is passed for the file, with "id_proof" as the stem to fall back on,
    // the same as the viewer is given.
    const DocumentFiles::SaveRequest request = FileContent::saveRequest(
        bytes, text(document, QStringLiteral("document_name")), QStringLiteral("Save ID proof"), QStringLiteral("id_proof"));
    const DocumentFiles::Notice notice = co_await DocumentFiles::keep(this, request, QStringLiteral("Error downloading document: "));
    if (!watch || !self)
        co_return;
    // Three endings: a failure is shown as an error, a finished save as a success, and a cancelled
    // one says nothing, since the user chose it.
    if (notice.failed)
        m_alerts->showError(notice.message);
    else if (!notice.cancelled)
        m_alerts->showSuccess(notice.message);
}

#include "moc_guest_data_screen.cpp"
