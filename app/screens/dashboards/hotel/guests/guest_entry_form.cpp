/*
 * Collects a guest's check-in: contact details, rooms, identity documents, members, and the date
 * and time. Rooms, members and documents live in plain lists, and their rows of widgets are thrown
 * away and rebuilt from those lists whenever the lists change, so the lists are the truth and the
 * widgets a view of them. The date and time follow the clock until the user picks one. To send the
 * form, problem() gives the first thing still missing, and input() then gathers the fields and
 * reads the files on a background thread. input() does not call problem() itself, so the caller
 * has to ask first.
 */
#include "guest_entry_form.h"
#include "documents/money_text.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "guest_rules.h"
#include "guest_widgets.h"
#include "platform/background_work.h"
#include "platform/file_selector.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

// A document's tile: the file's name cut with an ellipsis where the tile is
// narrower than it, so a long name never widens the form.
class FileTile : public QPushButton
{
public:
    // The Ignored width policy keeps the button's own size hint out of the layout, so the row
    // alone decides how wide the tile is.
    explicit FileTile(const QString &text)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFullText(text);
    }
    // The full text is kept apart from the shown one, so a tile that grows again can bring back
    // what was cut.
    void setFullText(const QString &text)
    {
        m_full = text;
        fit();
    }

protected:
    // The base class goes first, so that fit() measures with the new size, style or font already
    // in place.
    bool event(QEvent *event) override
    {
        const bool handled = QPushButton::event(event);
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::StyleChange || type == QEvent::FontChange)
            fit();
        return handled;
    }

private:
    // Measures the room the style leaves for contents, takes off the icon and a gap of 8, and cuts
    // the text to the rest. Contents 200 wide with a 20 pixel icon leave 172 for the words; a
    // negative rest counts as 0.
    void fit()
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect words = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const int room = words.width() - (icon().isNull() ? 0 : iconSize().width() + 8);
        const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, room));
        // setText asks for a new layout, so it is left out when the shown words stay the same.
        if (shown != text())
            setText(shown);
    }
    QString m_full;
};

namespace H = Tokens::HotelGuests;

// These words are both what the user sees and what input() sends, so rewording one changes the
// data sent as well.
const QStringList kProofTypes{QStringLiteral("PAN Card"), QStringLiteral("Driver License"), QStringLiteral("Aadhar Card"),
                              QStringLiteral("Other")};
const QStringList kGenders{QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Other")};

// Value and label are the same string, so a choice's value() can be stored or sent as it is.
QList<ChoiceField::Entry> guestEntriesOf(const QStringList &values)
{
    QList<ChoiceField::Entry> out;
    for (const QString &v : values)
        out.append({v, v});
    return out;
}

// The key doubles as the object name, so a field can be found by either. The caller places the new
// field in a grid.
TextField *guestTextField(FormField::Kind kind, const QString &key, const QString &label, const QString &hint, bool required,
                          MaterialIcon icon)
{
    auto *f = new TextField(kind, key, label);
    f->setObjectName(key);
    f->setHint(hint);
    f->setRequired(required);
    f->setLeadingIcon(Icons::icon(icon, H::primary, 20));
    return f;
}

constexpr MaterialIcon kLocation{0xe0c8};
constexpr MaterialIcon kCake{0xe7e9};
constexpr MaterialIcon kNote{0xe06f};
constexpr MaterialIcon kBed{0xe53a};

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    Theme::setText(label, Tokens::Forms::sectionTitle, H::primary);
    return label;
}

QPushButton *smallButton(const QString &text, MaterialIcon icon, const QString &name, bool danger = false)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(Icons::icon(icon, danger ? H::danger : H::primary, 18));
    // Sized by its words, with room around them (the sheet's outlined button is otherwise sized by its row).
    b->setProperty("compact", true);
    Theme::setStyleRole(b, danger ? QStringLiteral("dangerOutline") : QStringLiteral("outlineButton"));
    return b;
}

// Gives back the framed widget and, through the argument, the layout inside it. The layout belongs
// to the widget, which itself has no parent until the caller adds it to a layout.
QWidget *box(QVBoxLayout **layout)
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(w, QStringLiteral("recordTextBox"));
    *layout = new QVBoxLayout(w);
    (*layout)->setContentsMargins(12, 10, 12, 12);
    (*layout)->setSpacing(8);
    return w;
}

} // namespace

// Builds the fixed widgets and the empty boxes for the rows, and creates the rows themselves only
// in reset() at the end.
GuestEntryForm::GuestEntryForm(Setup setup, QWidget *parent) : QWidget(parent), m_setup(std::move(setup))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto *guest = m_guest = new FormGrid;
    m_name = guest->add(guestTextField(FormField::Kind::Text, QStringLiteral("customerName"), m_setup.nameLabel, m_setup.nameHint, true,
                                         Icons::person));
    m_name->setSpan(99);
    m_contact = guest->add(guestTextField(FormField::Kind::Phone, QStringLiteral("contactNumber"), m_setup.contactLabel, m_setup.contactHint, true,
                                            Icons::phone));
    m_email = guest->add(guestTextField(FormField::Kind::Email, QStringLiteral("email"), m_setup.emailLabel,
                                   QStringLiteral("Enter email address"), m_setup.contactMarked, Icons::email));
    m_address = guest->add(guestTextField(FormField::Kind::MultiLine, QStringLiteral("address"), m_setup.addressLabel,
                                     QStringLiteral("Enter complete address"), m_setup.contactMarked, kLocation));
    m_address->setSpan(99);
    // The second bound lies beyond any real width, so only the first can take effect. resizeEvent
    // replaces it when the setup gives a bound for the window.
    guest->setBreakpoints(601, 100000);
    layout->addWidget(guest);

    // Rooms.
    auto *roomsHead = new QHBoxLayout;
    roomsHead->addWidget(heading(m_setup.roomsTitle), 1);
    m_addRoom = smallButton(QStringLiteral("Add"), MaterialIcon(0xe145), QStringLiteral("addRoom"));
    roomsHead->addWidget(m_addRoom);
    layout->addLayout(roomsHead);
    m_roomBox = new QVBoxLayout;
    m_roomBox->setSpacing(10);
    layout->addLayout(m_roomBox);
    connect(m_addRoom, &QPushButton::clicked, this, [this] { addRoom(); });

    // Identity documents.
    m_proof = new ChoiceField(QStringLiteral("idProof"), QStringLiteral("ID Proof Type"), guestEntriesOf(kProofTypes));
    m_proof->setObjectName(QStringLiteral("idProof"));
    m_proof->setRequired(true);
    m_proof->setPlaceholder(QStringLiteral("Select ID Proof"));
    layout->addWidget(m_proof);
    m_documentBox = new QVBoxLayout;
    m_documentBox->setSpacing(10);
    layout->addLayout(m_documentBox);
    // With two slots or fewer allowed, these buttons are never made, and rebuildDocuments checks
    // for that before it touches them.
    if (m_setup.maxDocuments > 2) {
        auto *row = new QHBoxLayout;
        m_addDocument = smallButton(QStringLiteral("Add ID Proof"), MaterialIcon(0xe145), QStringLiteral("addDocument"));
        m_removeDocument = smallButton(QStringLiteral("Remove ID Proof"), MaterialIcon(0xe15b), QStringLiteral("removeDocument"), true);
        row->addWidget(m_addDocument);
        row->addWidget(m_removeDocument);
        row->addStretch();
        layout->addLayout(row);
        connect(m_addDocument, &QPushButton::clicked, this, [this] {
            // Checked here as well as by hiding the button, so the list cannot outgrow the setup's
            // limit.
            if (m_documents.size() < m_setup.maxDocuments) {
                m_documents.append(QString());
                rebuildDocuments();
            }
        });
        connect(m_removeDocument, &QPushButton::clicked, this, [this] {
            // Drops the last slot together with any file chosen in it. Two slots always remain,
            // the two that problem() looks at.
            if (m_documents.size() > 2) {
                m_documents.removeLast();
                rebuildDocuments();
            }
        });
    }

    // Members.
    auto *membersHead = new QHBoxLayout;
    membersHead->addWidget(heading(QStringLiteral("Accompanying Members")), 1);
    m_addMember = smallButton(QStringLiteral("Add"), MaterialIcon(0xe145), QStringLiteral("addMember"));
    membersHead->addWidget(m_addMember);
    layout->addLayout(membersHead);
    m_memberBox = new QVBoxLayout;
    m_memberBox->setSpacing(10);
    layout->addLayout(m_memberBox);
    connect(m_addMember, &QPushButton::clicked, this, [this] { addMember(); });

    auto *rest = new FormGrid;
    m_requests = rest->add(guestTextField(FormField::Kind::MultiLine, QStringLiteral("specialRequests"), QStringLiteral("Special Requests"),
                                     QStringLiteral("Any special requirements or requests"), false, kNote));
    m_requests->setSpan(99);
    m_date = rest->add(new PickerField(FormField::Kind::Date, QStringLiteral("checkin_date"), QStringLiteral("Check-in Date")));
    m_date->setObjectName(QStringLiteral("checkin_date"));
    m_date->setRequired(true);
    if (m_setup.longDay)
        m_date->setDisplay(GuestRules::dayForDisplay);
    m_time = rest->add(new PickerField(FormField::Kind::Time, QStringLiteral("checkin_time"), QStringLiteral("Check-in Time")));
    m_time->setObjectName(QStringLiteral("checkin_time"));
    m_time->setRequired(true);
    // Here the field's own value is in twelve-hour form, not just its display, so refreshUnset has
    // to write the time in the same form. Change the two together.
    if (m_setup.twelveHourTime)
        m_time->setTimeFormat(QStringLiteral("h:mm AP"));
    else
        m_time->setDisplay(GuestRules::heldTimeForDisplay); // held HH:mm, shown 02:05 PM
    if (m_setup.tapOpensPickers) {
        for (PickerField *f : {m_date, m_time}) {
            f->setLook(PickerField::Look::MarkFirst);
            f->setMarkColor(H::primary);
        }
        m_date->lineEdit()->setPlaceholderText(QStringLiteral("Select date"));
        m_time->lineEdit()->setPlaceholderText(QStringLiteral("Select time"));
    }
    // With both bounds out of reach the fields stay one under the other at any width.
    if (m_setup.stacked)
        rest->setBreakpoints(100000, 100000);
    layout->addWidget(rest);
    // A date or time the user picked stays; the others are now when the
    // picker opens and when the form is sent, not when it was opened.
    connect(m_date, &FormField::edited, this, [this] { m_dateSet = true; });
    // This works only while edited means a change by the user: if setValue in refreshUnset raised
    // it too, the first refresh would mark the field as picked and stop it following the clock.
    connect(m_time, &FormField::edited, this, [this] { m_timeSet = true; });
    connect(m_date, &PickerField::aboutToOpen, this, &GuestEntryForm::refreshUnset);
    connect(m_time, &PickerField::aboutToOpen, this, &GuestEntryForm::refreshUnset);
    // The time shown is the one that goes, even when the form stood open a while.
    m_minute = new Timing::Timer(this);
    // Single-shot and started again after each tick, so every wait is measured anew from the clock
    // and delays do not add up.
    m_minute->setSingleShot(true);
    connect(m_minute, &Timing::Timer::timeout, this, [this] {
        refreshUnset();
        m_minute->start(60000 - Clock::nowMs() % 60000);
    });
    // Waits for the start of the next minute: at 20.5 seconds past, that is 39500 ms. Exactly on
    // the minute it is a full 60000, never 0, so the timer cannot spin.
    m_minute->start(60000 - Clock::nowMs() % 60000);
    // Has to stay last, since it fills fields and boxes from every section above.
    reset();
}

// Turns a bound on the window's width into one on the grid's. With a bound of 900, a window of
// 1000 and a grid of 700, 300 lies around the grid, so its bound becomes 600 and the grid is past
// it. Without such a bound the constructor's value stands.
void GuestEntryForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_setup.abreastFromWindow <= 0)
        return;
    // The grid counts its own width: the window's bound, less what lies
    // around the grid.
    const int around = window()->width() - m_guest->width();
    m_guest->setBreakpoints(qMax(1, m_setup.abreastFromWindow - around), 100000);
}

// Forgets what the user picked, so both fields follow the clock again.
void GuestEntryForm::setNow()
{
    m_dateSet = false;
    m_timeSet = false;
    refreshUnset();
}

// Runs on every minute tick, before a picker opens, on reset and before sending. The earliest date
// allowed moves along too, so a form left open past midnight no longer offers yesterday.
void GuestEntryForm::refreshUnset()
{
    // Read once for both fields: two readings around midnight could pair the old date with the new
    // time.
    const QDateTime now = Clock::now();
    m_date->setRange(now.date(), QDate(2100, 1, 1));
    if (!m_dateSet)
        m_date->setValue(FormText::date(now.date()));
    if (!m_timeSet)
        m_time->setValue(m_setup.twelveHourTime ? GuestRules::twelveHour(now.time()) : FormText::time(now.time()));
}

// Back to one empty room, one empty member and two empty document slots, the same minimum the
// remove actions keep. The list of available rooms and the enabled state stay as they were.
void GuestEntryForm::reset()
{
    for (TextField *f : {m_name, m_contact, m_email, m_address, m_requests})
        f->setValue(QString());
    m_proof->setValue(QString());
    setNow();
    // The lists are replaced before the rebuilds below, which draw whatever the lists hold at that
    // moment.
    m_rooms = {Room{}};
    m_members = {Member{}};
    m_documents = {QString(), QString()};
    rebuildRooms();
    rebuildMembers();
    rebuildDocuments();
}

// Touches only these four fields; rooms, members, documents and the date stay as they are. An
// empty argument clears its field.
void GuestEntryForm::prefill(const QString &name, const QString &phone, const QString &email, const QString &address)
{
    m_name->setValue(name);
    m_contact->setValue(phone);
    m_email->setValue(email);
    m_address->setValue(address);
}

// Rooms already chosen stay in their rows, even if the new list lacks them. Only what each row
// offers is worked out again.
void GuestEntryForm::setAvailableRooms(const QStringList &entries)
{
    m_entries = entries;
    rebuildRooms();
}

void GuestEntryForm::setControlsEnabled(bool enabled)
{
    // Set before the rebuilds, because the new rows read it as they are made. Later rebuilds read
    // it too, so a row added afterwards gets the same state.
    m_controls = enabled;
    rebuildRooms();
    rebuildMembers();
    rebuildDocuments();
    m_proof->setEnabled(enabled);
    m_date->setEnabled(enabled);
    m_time->setEnabled(enabled);
}

// One entry per row, with an empty string where nothing is chosen, so that an index here is also a
// row number. offeredRooms is given such a row, so leaving out the blanks would shift it.
QStringList GuestEntryForm::chosenRooms() const
{
    QStringList out;
    for (const Room &r : m_rooms)
        out.append(r.number);
    return out;
}

// Also finds the fields inside room and member rows, such as "memberName0". Those are replaced at
// the next rebuild, so look them up again instead of keeping the pointer. Null when no field has
// the key.
FormField *GuestEntryForm::field(const QString &key) const
{
    for (FormField *f : findChildren<FormField *>())
        if (f->key() == key)
            return f;
    return nullptr;
}

// Null for a row that does not exist. Every rebuildRooms makes new choices, so the result should
// not be kept.
ChoiceField *GuestEntryForm::roomChoice(int row) const
{
    return row >= 0 && row < m_roomChoices.size() ? m_roomChoices.at(row).data() : nullptr;
}

// Stores the number with the type and price read from the list's entry, then redraws all rows,
// since a room taken in one row can affect the offer in the others.
void GuestEntryForm::chooseRoom(int row, const QString &number)
{
    // The call from a choice is queued, so the row may have been removed in the meantime.
    if (row < 0 || row >= m_rooms.size())
        return;
    // Checked against the offer as it is now, because the room list or another row may have
    // changed since the user chose.
    if (!GuestRules::offeredRooms(m_entries, chosenRooms(), row).contains(number))
        return;
    const auto entry = GuestRules::findRoom(m_entries, number);
    if (!entry)
        return;
    m_rooms[row] = {entry->number, entry->type, entry->price};
    rebuildRooms();
}

// The limit of five appears again in rebuildRooms, which hides the button there. Change both
// together.
void GuestEntryForm::addRoom()
{
    if (m_rooms.size() >= 5) {
        emit notice(QStringLiteral("Maximum 5 rooms allowed"), true);
        return;
    }
    m_rooms.append(Room{});
    rebuildRooms();
}

// The last room stays whatever row is asked for. Among several, a row out of range removes
// nothing.
void GuestEntryForm::removeRoom(int row)
{
    if (m_rooms.size() <= 1) {
        emit notice(QStringLiteral("At least one room is required"), true);
        return;
    }
    if (row >= 0 && row < m_rooms.size())
        m_rooms.removeAt(row);
    rebuildRooms();
}

// Unlike rooms, members have no upper limit here.
void GuestEntryForm::addMember()
{
    m_members.append(Member{});
    rebuildMembers();
}

// As with rooms, one always remains, though it may be left blank where the setup does not require
// members.
void GuestEntryForm::removeMember(int index)
{
    if (m_members.size() <= 1) {
        emit notice(QStringLiteral("At least one member is required"), true);
        return;
    }
    if (index >= 0 && index < m_members.size())
        m_members.removeAt(index);
    rebuildMembers();
}

// For filling a member from code. It rebuilds so that the fields show the new values, which typing
// does not need. An index without a row is ignored, so add the member first.
void GuestEntryForm::setMember(int index, const Member &member)
{
    if (index < 0 || index >= m_members.size())
        return;
    m_members[index] = member;
    rebuildMembers();
}

// Draws one box per entry of m_rooms. Object names and handlers carry the row's index, so all rows
// are made anew after a removal: when row 1 of 0 to 2 goes, the old row 2 becomes row 1
// everywhere.
void GuestEntryForm::rebuildRooms()
{
    GuestWidgets::clear(m_roomBox);
    m_roomChoices.clear();
    // Taken once, as no row changes while they are being drawn.
    const QStringList chosen = chosenRooms();
    for (int i = 0; i < m_rooms.size(); ++i) {
        const Room room = m_rooms.at(i);
        QVBoxLayout *l = nullptr;
        QWidget *w = box(&l);
        w->setObjectName(QStringLiteral("roomRow%1").arg(i));
        auto *head = new QHBoxLayout;
        auto *title = new QLabel(QStringLiteral("Room #%1 *").arg(i + 1));
        Theme::setText(title, Tokens::Forms::fieldLabel, H::primary);
        head->addWidget(title, 1);
        if (m_rooms.size() > 1) {
            auto *remove = new QToolButton;
            remove->setObjectName(QStringLiteral("removeRoom%1").arg(i));
            remove->setIcon(Icons::icon(MaterialIcon(0xe15d), H::danger, 22)); // remove circle
            remove->setToolTip(QStringLiteral("Remove room"));
            remove->setEnabled(m_controls);
            Theme::setStyleRole(remove, QStringLiteral("round"));
            connect(remove, &QToolButton::clicked, this, [this, i] { removeRoom(i); });
            head->addWidget(remove);
        }
        l->addLayout(head);
        const QString label = room.number.isEmpty() ? QStringLiteral("Select Room") : QStringLiteral("Room Selected Successfully ✓");
        auto *choice = new ChoiceField(QStringLiteral("room%1").arg(i), label,
                                       guestEntriesOf(GuestRules::offeredRooms(m_entries, chosen, i)));
        choice->setObjectName(QStringLiteral("roomChoice%1").arg(i));
        choice->setRequired(room.number.isEmpty());
        // Green and bold once the row holds a room.
        if (room.number.isEmpty())
            choice->setLabelLook(H::primary, QFont::Normal);
        else
            choice->setLabelLook(H::success, QFont::Bold);
        choice->setPlaceholder(QStringLiteral("Select Room"));
        // Set before edited is connected below, so filling in the held room cannot start another
        // chooseRoom.
        choice->setValue(room.number);
        choice->setEnabled(m_controls);
        m_roomChoices.append(choice);
        // Rebuilt after the choice has finished its own signal.
        connect(choice, &FormField::edited, this, [this, i](const QString &value) {
            // The form is the context of the call, so a call still waiting is dropped if the form
            // is destroyed. Calling directly would rebuild the rows while the choice is still
            // emitting.
            QMetaObject::invokeMethod(this, [this, i, value] { chooseRoom(i, value); }, Qt::QueuedConnection);
        });
        l->addWidget(choice);
        if (!room.number.isEmpty()) {
            // The room in bold, then its type and price where the list gave them.
            QString summary = QStringLiteral("<b>Room %1</b>").arg(room.number.toHtmlEscaped());
            if (!room.type.isEmpty())
                summary += QStringLiteral("<br>Type: ") + room.type.toHtmlEscaped();
            if (!room.price.isEmpty()) // as read from the list's entry
                summary += QStringLiteral("<br>Price: ₹") + room.price.toHtmlEscaped() + QStringLiteral("/night");
            auto *chosenBox = new QFrame;
            chosenBox->setObjectName(QStringLiteral("chosenRoom%1").arg(i));
            Theme::setStyleRole(chosenBox, QStringLiteral("noticeBox"));
            Theme::setRoleColors(chosenBox, H::chosenFill, {}, H::success, H::success);
            auto *inside = new QHBoxLayout(chosenBox);
            inside->setContentsMargins(12, 10, 12, 10);
            inside->setSpacing(10);
            auto *bed = new QLabel;
            bed->setPixmap(Icons::pixmap(kBed, H::success, 22, devicePixelRatioF()));
            inside->addWidget(bed, 0, Qt::AlignTop);
            auto *words = new QLabel(summary);
            words->setObjectName(QStringLiteral("roomSummary%1").arg(i));
            words->setWordWrap(true);
            // Needed for the bold and the line breaks, and the reason number, type and price are
            // escaped above: a type such as "A<B" then reads as written.
            words->setTextFormat(Qt::RichText);
            Theme::setText(words, Tokens::Type::bodySmall, H::success);
            inside->addWidget(words, 1);
            l->addWidget(chosenBox);
        }
        m_roomBox->addWidget(w);
    }
    m_addRoom->setVisible(m_rooms.size() < 5);
    m_addRoom->setEnabled(m_controls);
}

// Rebuilds the members from the list. Typing goes the other way, from field to list without a
// rebuild, so the field being edited is not replaced and keeps its focus.
void GuestEntryForm::rebuildMembers()
{
    GuestWidgets::clear(m_memberBox);
    for (int i = 0; i < m_members.size(); ++i) {
        const Member member = m_members.at(i);
        QVBoxLayout *l = nullptr;
        QWidget *w = box(&l);
        w->setObjectName(QStringLiteral("member%1").arg(i));
        auto *head = new QHBoxLayout;
        auto *title = new QLabel(QStringLiteral("Member #%1").arg(i + 1));
        Theme::setText(title, Tokens::Forms::fieldLabel, H::primary);
        head->addWidget(title, 1);
        if (m_members.size() > 1) {
            auto *remove = new QToolButton;
            remove->setObjectName(QStringLiteral("removeMember%1").arg(i));
            remove->setIcon(Icons::icon(MaterialIcon(0xe15d), H::danger, 22));
            remove->setToolTip(QStringLiteral("Remove member"));
            remove->setEnabled(m_controls);
            Theme::setStyleRole(remove, QStringLiteral("round"));
            connect(remove, &QToolButton::clicked, this, [this, i] { removeMember(i); });
            head->addWidget(remove);
        }
        l->addLayout(head);
        auto *grid = new FormGrid;
        auto *name = grid->add(guestTextField(FormField::Kind::Text, QStringLiteral("memberName%1").arg(i), QStringLiteral("Full Name"),
                                         QStringLiteral("Enter member name"), true, Icons::person));
        name->setSpan(99);
        // The values go in before the handlers are connected, so drawing a member does not write
        // back to the list.
        name->setValue(member.name);
        auto *age = grid->add(guestTextField(FormField::Kind::Number, QStringLiteral("memberAge%1").arg(i), QStringLiteral("Age"),
                                        QStringLiteral("Enter age"), true, kCake));
        age->setValue(member.age);
        auto *gender = grid->add(new ChoiceField(QStringLiteral("memberGender%1").arg(i), QStringLiteral("Gender"), guestEntriesOf(kGenders)));
        gender->setObjectName(QStringLiteral("memberGender%1").arg(i));
        gender->setRequired(true);
        gender->setPlaceholder(QStringLiteral("Select Gender"));
        gender->setValue(member.gender);
        gender->setEnabled(m_controls);
        if (m_setup.stacked) {
            grid->setBreakpoints(100000, 100000);
            age->setMaximumWidth(150);
        } else {
            grid->setBreakpoints(400, 100000);
        }
        // Saves each change at once, because the next rebuild discards the fields and keeps only
        // the list. The bounds check covers a signal from a row whose entry is already gone.
        connect(name, &FormField::edited, this, [this, i](const QString &v) {
            if (i < m_members.size())
                m_members[i].name = v;
        });
        connect(age, &FormField::edited, this, [this, i](const QString &v) {
            if (i < m_members.size())
                m_members[i].age = v;
        });
        connect(gender, &FormField::edited, this, [this, i](const QString &v) {
            if (i < m_members.size())
                m_members[i].gender = v;
        });
        l->addWidget(grid);
        m_memberBox->addWidget(w);
    }
    m_addMember->setEnabled(m_controls);
}

// Draws a tile per slot, empty ones included. The index of a slot matters beyond the display:
// readDocuments names the uploaded part after it.
void GuestEntryForm::rebuildDocuments()
{
    GuestWidgets::clear(m_documentBox);
    for (int i = 0; i < m_documents.size(); ++i) {
        const QString path = m_documents.at(i);
        auto *slot = new QWidget;
        slot->setObjectName(QStringLiteral("document%1").arg(i));
        auto *l = new QVBoxLayout(slot);
        l->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(i == 0 ? m_setup.firstDocument : m_setup.otherDocument);
        Theme::setText(label, Tokens::Forms::fieldLabel, Tokens::Forms::label);
        l->addWidget(label);
        auto *row = new QHBoxLayout;
        // The part after the last slash: "/home/ids/pan.jpg" shows "pan.jpg", and the tooltip
        // holds the whole path.
        const QString name = path.section(QLatin1Char('/'), -1);
        auto *pick = new FileTile(path.isEmpty() ? QStringLiteral("No file selected") : name);
        pick->setObjectName(QStringLiteral("pickDocument%1").arg(i));
        pick->setCursor(Qt::PointingHandCursor);
        pick->setIcon(Icons::icon(MaterialIcon(0xe226), H::primary, 20)); // attach file
        pick->setToolTip(path);
        pick->setEnabled(m_controls);
        pick->setProperty("empty", path.isEmpty());
        Theme::setStyleRole(pick, QStringLiteral("fileTile"));
        connect(pick, &QPushButton::clicked, this, [this, i] { pickDocument(i); });
        row->addWidget(pick, 1);
        if (!path.isEmpty()) {
            auto *clear = new QToolButton;
            clear->setObjectName(QStringLiteral("clearDocument%1").arg(i));
            clear->setIcon(Icons::icon(Icons::close, H::danger, 20));
            clear->setToolTip(QStringLiteral("Remove file"));
            Theme::setStyleRole(clear, QStringLiteral("round"));
            connect(clear, &QToolButton::clicked, this, [this, i] { setDocument(i, QString()); });
            row->addWidget(clear);
        }
        l->addLayout(row);
        m_documentBox->addWidget(slot);
    }
    // With a limit of 4, two slots show only the add button, three show both, and four show only
    // the remove button.
    if (m_addDocument) {
        m_addDocument->setVisible(m_documents.size() < m_setup.maxDocuments);
        m_removeDocument->setVisible(m_documents.size() > 2);
        m_addDocument->setEnabled(m_controls);
        m_removeDocument->setEnabled(m_controls);
    }
}

// An empty path clears the slot without any check. Any other has to pass documentProblem on its
// name, size and content before it is stored.
void GuestEntryForm::setDocument(int slot, const QString &path)
{
    if (slot < 0 || slot >= m_documents.size())
        return;
    if (!path.isEmpty()) {
        QFile file(path);
        const QString name = QFileInfo(path).fileName();
        const qint64 size = QFileInfo(path).size();
        QByteArray content;
        // The size comes first, so a file over the limit is never loaded into memory; it is then
        // judged with empty content.
        if (size <= GuestRules::kMaxDocumentBytes && file.open(QIODevice::ReadOnly))
            content = file.readAll();
        // Returns before the slot changes, so a refused file leaves the earlier choice in place.
        if (const auto problem = GuestRules::documentProblem(name, size, content)) {
            emit notice(*problem, true);
            return;
        }
    }
    m_documents[slot] = path;
    rebuildDocuments();
}

// Suspends while the dialog is open, and the form may be destroyed meanwhile. The guarded pointer
// is therefore tested before any member is used. A cancelled dialog changes nothing, and a slot
// removed in the meantime is caught by setDocument.
QCoro::Task<> GuestEntryForm::pickDocument(int slot)
{
    QPointer<GuestEntryForm> self(this);
    FileRequest request;
    request.title = QStringLiteral("Choose an ID proof");
    request.filters = {QStringLiteral("ID documents (*.jpg *.jpeg *.png *.pdf)")};
    request.objectName = QStringLiteral("idProofDialog");
    const std::optional<QString> path = co_await AppServices::fileSelector().openFile(this, request);
    if (!self || !path)
        co_return;
    setDocument(slot, *path);
}

// Gives the first problem found, so the user sees one message at a time, or nothing when the form
// can go. It looks only at what is held in memory; the files are read again in input().
std::optional<QString> GuestEntryForm::problem() const
{
    if (m_name->value().trimmed().isEmpty() || m_contact->value().trimmed().isEmpty() || m_proof->value().isEmpty())
        return QStringLiteral("Customer Name, Contact Number, and ID Proof Type are required fields.");
    // The first two slots hold the documents a check-in needs.
    if (m_documents.value(0).isEmpty() && m_documents.value(1).isEmpty())
        return QStringLiteral("Please upload at least one ID proof document.");
    for (const Room &r : m_rooms)
        if (r.number.isEmpty())
            return QStringLiteral("Please select a room for all room selections.");
    // Where members are optional, a blank one passes here and input() leaves it out.
    if (m_setup.membersRequired)
        for (const Member &m : m_members)
            if (m.name.trimmed().isEmpty() || m.age.trimmed().isEmpty() || m.gender.isEmpty())
                return QStringLiteral("Please fill all required fields for all accompanying members.");
    return std::nullopt;
}

namespace {
// The documents of the slots, each read and checked again (a file may have
// changed since it was chosen): the file parts, or why one cannot go.
std::variant<QList<MultipartPart>, QString> readDocuments(const QStringList &paths)
{
    QList<MultipartPart> parts;
    for (int i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        if (path.isEmpty())
            continue;
        const QString name = QFileInfo(path).fileName();
        // Checked before opening, so an oversized file is not read. The message is taken without a
        // test, so documentProblem has to return one for every size above the limit.
        if (QFileInfo(path).size() > GuestRules::kMaxDocumentBytes)
            return *GuestRules::documentProblem(name, QFileInfo(path).size(), {});
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("Error: %1 cannot be read").arg(name);
        // One byte more than allowed: a file that grew after the size check then counts as too
        // large, instead of being sent cut off at the limit.
        const QByteArray bytes = file.read(GuestRules::kMaxDocumentBytes + 1);
        if (const auto problem = GuestRules::documentProblem(name, bytes.size(), bytes))
            return *problem;
        // Numbered by slot, not by how many files there are: with the first slot empty and the
        // second filled, the only part is "idProof2".
        parts.append({QStringLiteral("idProof%1").arg(i + 1), bytes, name, QByteArrayLiteral("application/octet-stream")});
    }
    return parts;
}
} // namespace

// Gives either the complete input or the reason a document cannot go. All fields are copied before
// the only suspension, so later edits do not reach a request already under way.
QCoro::Task<std::variant<CallInput, QString>> GuestEntryForm::input(QString userEmail)
{
    // Brings an unpicked date and time up to the moment of sending.
    refreshUnset();
    CallInput in;
    in.add(QStringLiteral("user_email"), userEmail);
    in.add(QStringLiteral("customerName"), m_name->value().trimmed());
    in.add(QStringLiteral("contactNumber"), m_contact->value().trimmed());
    in.add(QStringLiteral("email"), m_email->value().trimmed());
    in.add(QStringLiteral("address"), m_address->value().trimmed());
    in.add(QStringLiteral("idProof"), m_proof->value());
    in.add(QStringLiteral("specialRequests"), m_requests->value().trimmed());
    in.add(QStringLiteral("checkin_date"), m_date->value());
    in.add(QStringLiteral("checkin_time"), m_time->value());
    QStringList rooms;
    for (const Room &r : m_rooms)
        if (!r.number.isEmpty())
            rooms.append(r.number);
    // Rooms travel as one value, such as "101,102". When no row has a room, the key is left out
    // altogether.
    if (!rooms.isEmpty())
        in.add(QStringLiteral("roomNumber"), rooms.join(QLatin1Char(',')));
    // The index is the member's place in the list, and a nameless one leaves a gap: with the
    // second of three blank, the keys are "memberName[0]" and "memberName[2]".
    for (int i = 0; i < m_members.size(); ++i) {
        const Member &m = m_members.at(i);
        if (m.name.trimmed().isEmpty())
            continue; // its index stays unused
        const QString index = QStringLiteral("[%1]").arg(i);
        in.add(QStringLiteral("memberName") + index, m.name.trimmed());
        in.add(QStringLiteral("memberAge") + index, m.age.trimmed());
        in.add(QStringLiteral("memberGender") + index, m.gender);
    }
    // Nothing of the form is touched once the files are being read.
    const QStringList paths = m_documents;
    // The worker gets its own copy of the paths and nothing of the form, which may be gone before
    // the reading ends. Keep it that way, and use only local variables after the wait.
    QFuture<std::variant<QList<MultipartPart>, QString>> reading = QtConcurrent::run(BackgroundWork::pool(), [paths] { return readDocuments(paths); });
    const std::variant<QList<MultipartPart>, QString> read = co_await reading;
    // One bad file stops the whole request: only the reason is returned, and the fields gathered
    // so far are dropped.
    if (const QString *why = std::get_if<QString>(&read))
        co_return *why;
    for (const MultipartPart &part : std::get<QList<MultipartPart>>(read))
        in.addFile(part);
    co_return in;
}

#include "moc_guest_entry_form.cpp"
