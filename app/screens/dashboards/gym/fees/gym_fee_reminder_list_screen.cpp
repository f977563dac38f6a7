/*
 * Loads the gym's pending fees and draws them as cards or a table, with WhatsApp, e-mail and print
 * actions on the same records. The first showing runs loadData and starts a one-second timer;
 * loadData fills the company details, reminders, counts and picks, and showReminders redraws from
 * these and the clock. The e-mail dialog changes the picks, kept by reminder id, and
 * sendEmailReminders reads them again with a fresh look at the locks before it posts one batch.
 * Closing the outcome with its button runs loadData again, so the list then follows the back end's
 * answer.
 */
#include "gym_fee_reminder_list_screen.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/gym_reminders.h"
#include "documents/whatsapp_link.h"
#include "gym_fee_calls.h"
#include "platform/url_launcher.h"
#include "services/user_data_store.h"
#include "ui/fees/fee_cards.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextDocument>

using namespace FeeReminders;

namespace {
QString text(const QJsonObject &o, const char *key, const char *fallback = "")
{
    return JsonRead::text(o, QString::fromLatin1(key), QString::fromLatin1(fallback));
}

// Overdue and Urgent share one colour, so a card tells them apart by its chip text and the
// strength of its tint. Normal leaves the switch and takes the last return.
QColor urgencyColor(Urgency u)
{
    switch (u) {
    case Urgency::Overdue:
    case Urgency::Urgent: return Tokens::Fees::urgent;
    case Urgency::Warning: return Tokens::Fees::warning;
    case Urgency::Normal: break;
    }
    return Tokens::Fees::normal;
}

// Keeps just the objects of an array: [{...}, null, 3] gives one entry. A missing value or one
// that is not an array gives an empty list, so callers need no check of their own.
QList<QJsonObject> objects(const QJsonValue &v)
{
    QList<QJsonObject> out;
    for (const QJsonValue &e : v.toArray())
        if (e.isObject())
            out.append(e.toObject());
    return out;
}
} // namespace

GymFeeReminderListScreen::GymFeeReminderListScreen(QWidget *parent) : QWidget(parent), m_calls(this, GymFeeCalls::reminderListTexts())
{
    setObjectName(QStringLiteral("GymFeeReminderListScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Gym Fee Reminders"), MaterialIcon(0xe7f4));
    frame->header()->setBackText(QStringLiteral("Back To Dashboard"));
    frame->header()->setSubtitle(QStringLiteral("Showing all active fee reminders"));
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    // Loading waits for the first showing, not the constructor. m_tick is created further down, so
    // this handler relies on running after construction has ended.
    connect(frame, &FormPageFrame::firstShown, this, [this] {
        loadData();
        m_tick->start();
    });
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *head = new SectionCard;
    m_companyLabel = new QLabel;
    m_companyLabel->setWordWrap(true);
    // Company details come from stored data, so they are shown as typed and not read as markup.
    m_companyLabel->setTextFormat(Qt::PlainText);
    Theme::setText(m_companyLabel, Tokens::Type::bodyLarge, Tokens::text);
    head->body()->addWidget(m_companyLabel);
    layout->addWidget(head);

    auto *actions = new QHBoxLayout;
    // Builds one button of the action row. The order of the calls below is the order on screen,
    // and the object names are fixed handles that do not follow the label, which changes for the
    // view toggle and the send button.
    const auto action = [&](const char *label, const char *name, MaterialIcon icon, const QColor &color) {
        auto *b = new QPushButton(QString::fromLatin1(label));
        b->setObjectName(QString::fromLatin1(name));
        Theme::setStyleRole(b, QStringLiteral("outlineButton"));
        b->setMinimumHeight(40);
        b->setIcon(Icons::icon(icon, color, 18));
        actions->addWidget(b);
        return b;
    };
    m_toggle = action("Table View", "viewToggle", MaterialIcon(0xe265), Tokens::textStrong);
    m_send = action("Send Reminders", "sendReminders", Icons::email, Tokens::primary);
    m_whatsApp = action("WhatsApp", "whatsApp", MaterialIcon(0xe0b7), Tokens::success);
    m_print = action("Print Report", "printReport", MaterialIcon(0xe8ad), Tokens::Fees::normal);
    layout->addLayout(actions);
    connect(m_toggle, &QPushButton::clicked, this, [this] { setTableView(!m_table); });
    connect(m_send, &QPushButton::clicked, this, &GymFeeReminderListScreen::openEmailModal);
    connect(m_whatsApp, &QPushButton::clicked, this, &GymFeeReminderListScreen::openWhatsAppModal);
    connect(m_print, &QPushButton::clicked, this, &GymFeeReminderListScreen::printReport);

    auto *stats = new QHBoxLayout;
    // The order matters: m_stats is filled in this order and showReminders pairs it by index with
    // the list from counts().
    for (const char *name : {"Total Reminders", "Due Today", "Pending Fees"}) {
        auto *card = new SectionCard({QString::fromLatin1(name)});
        auto *value = new QLabel(QStringLiteral("0"));
        value->setObjectName(QString::fromLatin1(name));
        Theme::setText(value, Tokens::Type::title, Tokens::text);
        card->body()->addWidget(value);
        stats->addWidget(card, 1);
        m_stats << value;
    }
    layout->addLayout(stats);

    // Cards, table and empty text are pages of one stack, so changing the view just picks another
    // page and leaves the rest of the layout alone.
    m_stack = new QStackedWidget;
    m_list = new FeeCards::List;
    m_list->setObjectName(QStringLiteral("reminders"));
    m_tableView = new QTableWidget(0, 6);
    m_tableView->setObjectName(QStringLiteral("reminderTable"));
    m_tableView->setHorizontalHeaderLabels({QStringLiteral("Member"), QStringLiteral("Email"), QStringLiteral("Membership Fee"),
                                            QStringLiteral("Remaining"), QStringLiteral("Total Pay"), QStringLiteral("Status")});
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tableView->verticalHeader()->hide();
    m_empty = new QLabel(QStringLiteral("No Fee Reminders Found\nThere are currently no active fee reminders."));
    m_empty->setAlignment(Qt::AlignCenter);
    Theme::setText(m_empty, Tokens::Type::body, Tokens::mutedText);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_tableView);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);
    frame->setBody(body);

    // Urgency, days left and the e-mail locks follow the clock.
    m_tick = new Timing::Timer(this);
    m_tick->setInterval(1000);
    // The timer keeps running while another screen covers this one; the check spares the full
    // redraw until this screen is shown again.
    connect(m_tick, &Timing::Timer::timeout, this, [this] {
        if (Navigator::isShown(this))
            showReminders();
    });
    // A first drawing without data, so the header, counts and buttons have their texts before
    // loadData answers.
    showReminders();
}

GymFeeReminderListScreen::~GymFeeReminderListScreen() = default;

// Taken from Clock, like the lock checks, and cut to the date because urgency and days left are
// worked out from calendar days.
QDate GymFeeReminderListScreen::today() const { return Clock::now().date(); }

void GymFeeReminderListScreen::setTableView(bool table)
{
    m_table = table;
    m_toggle->setText(table ? QStringLiteral("Card View") : QStringLiteral("Table View"));
    showReminders();
}

// Rebuilds the header, counts, cards and table from the members on each call, and so is safe to
// call at any point after the constructor has made the widgets. Both views are filled whichever
// one is showing, which lets setTableView switch without loading again.
void GymFeeReminderListScreen::showReminders()
{
    // Before loadData has set m_company the name reads "Your Institution"; once details exist but
    // hold no name it reads "Your Gym". Blank address, PIN, phone and e-mail lines are left out
    // instead of leaving gaps.
    QStringList company{text(m_company, "company_name", m_company.isEmpty() ? "Your Institution" : "Your Gym")};
    if (const QString a = text(m_company, "address"); !a.trimmed().isEmpty())
        company << a;
    if (const QString p = text(m_company, "pincode"); !p.trimmed().isEmpty())
        company << QStringLiteral("PIN: ") + p;
    for (const char *key : {"phone_number", "email"})
        if (const QString t = text(m_company, key); !t.trimmed().isEmpty())
            company << t;
    m_companyLabel->setText(company.join(QLatin1Char('\n')));
    const QList<int> values = counts();
    // counts() must give at least as many values as there are stat labels, since the index is not
    // checked here.
    for (int i = 0; i < m_stats.size(); ++i)
        m_stats[i]->setText(QString::number(values[i]));

    const QDateTime now = Clock::now();
    const QDate day = today();
    auto *model = m_list->cards();
    // Keep the picked card across the redraws of every second.
    const std::optional<QJsonObject> current = m_list->current();
    // Clearing the model drops the current card, which is why it was read first; the loop below
    // finds it again by id, as the old index no longer means anything.
    model->clear();
    // The rows have to exist before setItem fills them. setItem deletes the cell it replaces, so
    // redrawing each second does not pile up items.
    m_tableView->setRowCount(int(m_reminders.size()));
    int row = 0;
    for (const QJsonObject &e : std::as_const(m_reminders)) {
        const Urgency u = GymReminders::urgency(e, day);
        const QString days = GymReminders::daysText(e, day);
        FeeCards::Card card;
        card.title = text(e, "member_name");
        card.amount = QStringLiteral("₹") + GymReminders::totalPayText(e);
        card.amountColor = Tokens::error;
        card.chip = days;
        card.chipColor = urgencyColor(u);
        card.edge = urgencyColor(u);
        // The tint is the edge colour made nearly clear: alpha 20 of 255 for an overdue card and
        // 13 for the others.
        card.tint = QColor(card.edge.red(), card.edge.green(), card.edge.blue(), u == Urgency::Overdue ? 20 : 13);
        card.lines = {QStringLiteral("Due Date: ") + GymReminders::dueText(e) + QStringLiteral("   Reminder Date: ")
                          + GymReminders::reminderText(e),
                      QStringLiteral("Email: ") + text(e, "email", "N/A"),
                      QStringLiteral("Membership Fee: ₹") + GymReminders::amountText(e, "membership_fee")
                          + QStringLiteral("   Remaining Balance: ₹") + GymReminders::amountText(e, "remaining_balance")};
        // Locks are compared with the one time read at the top of this redraw, so two cards with
        // the same retry time cannot differ within a drawing. The note goes away by itself at the
        // first redraw after the lock ends.
        if (!canSendEmail(e, now)) {
            card.note = QStringLiteral("Email locked until ") + retryText(e);
            card.noteColor = Tokens::Fees::warning;
        }
        QStandardItem *item = FeeCards::item(e, card);
        item->setData(urgencyName(u), Qt::UserRole + 50);
        model->appendRow(item);
        if (current && idOf(*current) == idOf(e))
            m_list->setCurrentIndex(model->index(row, 0));
        const QStringList cells{text(e, "member_name"), text(e, "email", "N/A"),
                                QStringLiteral("₹") + GymReminders::amountText(e, "membership_fee"),
                                QStringLiteral("₹") + GymReminders::amountText(e, "remaining_balance"),
                                QStringLiteral("₹") + GymReminders::totalPayText(e), days};
        for (int c = 0; c < cells.size(); ++c) {
            auto *cell = new QTableWidgetItem(cells[c]);
            // Column 5 is the status. The table has two colours where the cards have three:
            // Warning and Normal are both drawn in the success colour here.
            if (c == 5)
                cell->setForeground(u == Urgency::Overdue || u == Urgency::Urgent ? Tokens::error : Tokens::success);
            m_tableView->setItem(row, c, cell);
        }
        ++row;
    }
    QWidget *shown = m_table ? static_cast<QWidget *>(m_tableView) : m_list;
    // The empty text needs an empty list and no load under way. During a first load the empty card
    // or table page shows instead, so the user is not told there are no reminders before the
    // answer is in.
    m_stack->setCurrentWidget(m_reminders.isEmpty() && !m_loading ? static_cast<QWidget *>(m_empty) : shown);
    // The button's state is read from the "send" slot at each redraw and not kept in a flag, so no
    // way out of sendEmailReminders has to reset it.
    const bool sending = m_calls.isBusy(QStringLiteral("send"));
    m_send->setText(sending ? QStringLiteral("Sending...") : QStringLiteral("Send Reminders"));
    m_send->setEnabled(!sending);
}

// Runs at the first showing and again when the outcome dialog is closed. The session comes first,
// since the user id set here is also what sendEmailReminders sends later.
QCoro::Task<> GymFeeReminderListScreen::loadData()
{
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("Session expired. Please login again."));
    if (!who)
        co_return;
    m_userId = who->userId;
    if (const std::optional<UserData> data = UserDataStore::instance().getUserData()) {
        // A stored name equal to the default of an empty UserData counts as not set, so that
        // placeholder is replaced by "Your Gym".
        const QString name = data->companyName == UserData().companyName ? QString() : data->companyName;
        m_company = {{"email", data->email}, {"company_name", name.isEmpty() ? QStringLiteral("Your Gym") : name},
                     {"address", data->address}, {"pincode", data->pincode}, {"phone_number", data->phoneNumber},
                     {"company_image_path", data->companyImagePath}};
    } else {
        // Without stored user data the session still supplies an e-mail address, enough for the
        // header and the report.
        m_company = {{"email", who->email}, {"company_name", QStringLiteral("Your Gym")}};
    }
    // Set before the redraw, because showReminders uses it to hold back the empty text.
    m_loading = true;
    showReminders();
    CallOptions options;
    // A slot of its own keeps loading apart from "send", so a reload does not make the send button
    // read "Sending...".
    options.slot = QStringLiteral("load");
    const CallInput input{{QStringLiteral("user_id"), m_userId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::pendingFees, input, options);
    // A dropped call has no result to show, so the reminders and picks are left as they were.
    if (outcome.dropped)
        co_return;
    m_loading = false;
    // After a failed load the earlier reminders, counts and picks stay. If there were none, the
    // redraw below shows the empty text, as m_loading is already false.
    if (outcome) {
        m_reminders = objects(outcome.value->value(QStringLiteral("reminders")));
        m_total = int(m_reminders.size());
        // The back end sends lists for these two, and their lengths are the counts. A missing list
        // counts as 0.
        m_dueToday = int(outcome.value->value(QStringLiteral("due_today")).toArray().size());
        m_pendingCount = int(outcome.value->value(QStringLiteral("pending_fees")).toArray().size());
        // Every reminder the lock lets through starts picked, each by its own id.
        m_selection.clear();
        // The map is cleared first so that ids from an earlier load do not linger. This also means
        // a reload undoes any boxes the user had cleared.
        selectAll(m_reminders, m_selection, true, Clock::now());
    }
    showReminders();
}

// Opens one chat with a prepared text and returns true once the launcher has taken the link. That
// does not say the message was sent: the user still does that in WhatsApp.
bool GymFeeReminderListScreen::sendWhatsAppReminder(const QJsonObject &e)
{
    // No link comes back when no chat address can be made from the contact, which is reported
    // apart from a launcher that fails to open it.
    const std::optional<QUrl> link = WhatsApp::chatLink(text(e, "contact"), GymReminders::whatsAppText(e, m_company));
    if (!link) {
        RecordSession::showError(this, QStringLiteral("No valid phone number found for this member."));
        return false;
    }
    if (!AppServices::urlLauncher().open(*link)) {
        RecordSession::showError(this, QStringLiteral("Could not launch WhatsApp"));
        return false;
    }
    return true;
}

void GymFeeReminderListScreen::openWhatsAppModal()
{
    auto *popup = new FeePopup(this, QStringLiteral("Send WhatsApp Fee Reminders"));
    popup->setObjectName(QStringLiteral("whatsAppModal"));
    popup->addText(QStringLiteral("Select members to send WhatsApp reminders:"));
    auto *grid = new QGridLayout;
    int column = 0;
    // Row 0 holds the headings, so members start at row 1 and the button names use row - 1: the
    // first member's button is "chat0".
    for (const char *h : {"Member", "Contact", "Total Pay", "Due Date", "Action"}) {
        auto *l = new QLabel(QString::fromLatin1(h));
        Theme::setText(l, Tokens::Type::label, Tokens::text);
        grid->addWidget(l, 0, column++);
    }
    int row = 1;
    for (const QJsonObject &e : std::as_const(m_reminders)) {
        grid->addWidget(new QLabel(text(e, "member_name")), row, 0);
        grid->addWidget(new QLabel(text(e, "contact", "N/A")), row, 1);
        grid->addWidget(new QLabel(QStringLiteral("₹") + GymReminders::totalPayText(e)), row, 2);
        grid->addWidget(new QLabel(GymReminders::dueText(e)), row, 3);
        auto *chat = new QPushButton(QStringLiteral("Chat"));
        chat->setObjectName(QStringLiteral("chat%1").arg(row - 1));
        chat->setIcon(Icons::icon(MaterialIcon(0xe0b7), Tokens::success, 18));
        Theme::setStyleRole(chat, QStringLiteral("dialogButton"));
        // The record is captured by value, so the button keeps its own member even if loadData
        // replaces m_reminders while the dialog is open.
        connect(chat, &QPushButton::clicked, this, [this, e] { sendWhatsAppReminder(e); });
        grid->addWidget(chat, row, 4);
        ++row;
    }
    auto *holder = new QWidget;
    // The grid was made without a parent; setLayout gives it and the widgets already added to it
    // to holder, and the scroll area then takes holder.
    holder->setLayout(grid);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(holder);
    // Grows by 40 for each member up to 400: 3 members ask for 160, 9 reach 400, and from there on
    // the rows scroll.
    scroll->setMinimumHeight(qMin(400, 40 + int(m_reminders.size()) * 40));
    popup->body()->addWidget(scroll);
    popup->addButton(QStringLiteral("Close"), {});
    popup->present();
}

// Shows every reminder with its box, locked ones included, and writes each change straight into
// m_selection. The rows are fixed at opening, while the count on the button is worked out afresh
// at each change.
void GymFeeReminderListScreen::openEmailModal()
{
    if (m_calls.isBusy(QStringLiteral("send")))
        return;
    const QDateTime now = Clock::now();
    const QList<QJsonObject> free = freeEntries(m_reminders, now);
    // Locked is whatever is not free at opening. With 10 reminders and 9 free, the line reads "1
    // locked member can't be emailed...", without the plural s.
    const qsizetype locked = m_reminders.size() - free.size();
    auto *popup = new FeePopup(this, QStringLiteral("Send Fee Reminder Emails"));
    popup->setObjectName(QStringLiteral("emailModal"));
    popup->addText(QStringLiteral("%1 members with pending fees").arg(m_reminders.size()));
    if (locked > 0)
        popup->addText(QStringLiteral("%1 locked member%2 can't be emailed until their retry time passes.")
                           .arg(locked)
                           .arg(locked == 1 ? QString() : QStringLiteral("s")));
    auto *all = new QCheckBox(QStringLiteral("Select all"));
    all->setObjectName(QStringLiteral("selectAll"));
    all->setEnabled(!free.isEmpty());
    popup->body()->addWidget(all);
    // However many members there are, the rows scroll inside the dialog.
    auto *rows = new QWidget;
    auto *rowLayout = new QVBoxLayout(rows);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rows);
    // The same idea with flatter rows: 5 members ask for 152, and at 11 the limit of 320 is
    // reached.
    scroll->setMinimumHeight(qMin(320, 12 + int(m_reminders.size()) * 28));
    popup->body()->addWidget(scroll, 1);
    QList<QPair<QCheckBox *, qint64>> boxes;
    for (const QJsonObject &e : std::as_const(m_reminders)) {
        const bool isFree = canSendEmail(e, now);
        const std::optional<qint64> id = idOf(e);
        QString line = text(e, "member_name") + QStringLiteral(" — ") + text(e, "email", "N/A") + QStringLiteral("  ₹")
                       + GymReminders::totalPayText(e);
        line += isFree ? QStringLiteral("  Ready") : QStringLiteral("  🔒 ") + retryText(e);
        auto *box = new QCheckBox(line);
        // A reminder without an id cannot be stored in m_selection, so its box stays disabled and
        // unticked even when it is not locked.
        box->setEnabled(isFree && id);
        box->setChecked(isFree && id && m_selection.value(*id, false));
        rowLayout->addWidget(box);
        if (id)
            boxes.append({box, *id});
    }
    // Reads the clock at each call, so the number follows the locks at that moment and agrees with
    // the rule sendEmailReminders applies.
    const auto count = [this] { return qsizetype(chosen(m_reminders, m_selection, Clock::now()).size()); };
    popup->addButton(QStringLiteral("Cancel"), {});
    QPushButton *send = popup->addButton(QStringLiteral("Send Reminders"), [this] { sendEmailReminders(); }, true);
    send->setObjectName(QStringLiteral("sendBatch"));
    // Brings "Select all" and the send button in line with the picks. With 3 free members and 2
    // picked, "Select all" is unticked and the button reads "Send to 2"; with none picked the
    // button is disabled.
    const auto refresh = [this, all, send, count] {
        const qsizetype n = count();
        const QList<QJsonObject> freeNow = freeEntries(m_reminders, Clock::now());
        // Without the blocker, setting this box in code would fire its toggled handler, which runs
        // selectAll and would overwrite the single pick the user just made.
        const QSignalBlocker block(all);
        all->setChecked(!freeNow.isEmpty() && n == freeNow.size());
        send->setText(n > 0 ? QStringLiteral("Send to %1").arg(n) : QStringLiteral("Send Reminders"));
        send->setEnabled(n > 0);
    };
    for (const auto &[box, id] : boxes) {
        const qint64 key = id;
        // The popup is the context, so the connection ends with it. The pick lives in the screen's
        // map, so it is still there after Cancel, until the next successful load.
        connect(box, &QCheckBox::toggled, popup, [this, key, refresh](bool on) {
            m_selection.insert(key, on);
            refresh();
        });
    }
    connect(all, &QCheckBox::toggled, popup, [this, boxes, refresh](bool on) {
        selectAll(m_reminders, m_selection, on, Clock::now());
        for (const auto &[box, id] : boxes) {
            // Each box is blocked while it is set, since selectAll has already updated the map;
            // one refresh after the loop replaces one for each box.
            const QSignalBlocker block(box);
            if (box->isEnabled())
                box->setChecked(m_selection.value(id, false));
        }
        refresh();
    });
    refresh();
    popup->present();
}

// Sends the picked reminders as one batch and ends in an outcome dialog, unless a send is already
// running, nothing is picked or the call is dropped.
QCoro::Task<> GymFeeReminderListScreen::sendEmailReminders()
{
    if (m_calls.isBusy(QStringLiteral("send")))
        co_return;
    // Chosen again from the map and the present time, because the dialog may have stood open for a
    // while since its boxes were drawn.
    const QList<QJsonObject> picked = chosen(m_reminders, m_selection, Clock::now());
    if (picked.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please select at least one member whose email is not locked."));
        co_return;
    }
    // Members without an address are left out, and the outcome says how many.
    QJsonArray members;
    QStringList addresses;
    qsizetype leftOut = 0;
    for (const QJsonObject &e : picked) {
        if (!GymReminders::hasEmail(e)) {
            ++leftOut;
            continue;
        }
        // Members and addresses grow together and leave out the same people, so the address list
        // in the dialogs matches the batch.
        members.append(GymReminders::member(e));
        addresses << text(e, "email").trimmed();
    }
    // Stays empty when nobody was left out, which later code tests. One gives "1 member without an
    // email address was left out.", two give "2 members ... were left out."
    const QString leftOutText = leftOut == 0 ? QString()
                                             : QStringLiteral("%1 member%2 without an email address %3 left out.")
                                                   .arg(leftOut)
                                                   .arg(leftOut == 1 ? QString() : QStringLiteral("s"))
                                                   .arg(leftOut == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    // Reached when the picks are not empty but none has an address. No call is made, and the
    // dialog gets an empty list, so it names no recipients.
    if (members.isEmpty()) {
        RecordSession::showError(this, leftOutText);
        showOutcome(QStringLiteral("Not sent"), leftOutText, {}, false);
        co_return;
    }
    // The popup can be destroyed while the call is awaited; QPointer then turns null and the check
    // after the await skips it.
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Sending Emails..."), false);
    wait->setObjectName(QStringLiteral("sendingOverlay"));
    wait->addText(QStringLiteral("Please wait while we send the reminders"));
    wait->addText(QStringLiteral("Sending to:\n") + addresses.join(QLatin1Char('\n')));
    wait->present();
    // Starts from a copy of the screen's failure texts and changes it for this call alone, so
    // loading keeps its own wording.
    FailureTexts texts = GymFeeCalls::reminderListTexts();
    texts.refusedPrefix.clear();
    texts.refusedFallback = QStringLiteral("Error sending email reminders");
    texts.messageKeys = {QStringLiteral("message"), QStringLiteral("error")};
    texts.rateLimited = QStringLiteral("Rate limit exceeded.");
    texts.rateLimitedFromAnswer = true;
    texts.statusPrefix = QStringLiteral("Server error: ");
    texts.sayErrorsAs(QStringLiteral("Error sending email reminders: "));
    CallOptions options;
    options.slot = QStringLiteral("send");
    options.busy = {m_send};
    // Errors are shown further down, both as a message and in the outcome dialog; letting the call
    // show them too would repeat them.
    options.showErrors = false;
    options.texts = texts;
    CallInput input{{QStringLiteral("user_id"), m_userId},
                    {QStringLiteral("company"), GymReminders::company(m_company)},
                    {QStringLiteral("members"), members}};
    showReminders();
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::sendReminders, input, options);
    // Closed before the outcome is looked at, so the waiting popup goes away on the dropped,
    // failed and accepted paths alike.
    if (wait)
        wait->finish();
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        const QString message = ApiErrors::forDisplay(outcome.failure.message);
        RecordSession::showError(this, message);
        showOutcome(QStringLiteral("Not sent"), message, addresses, false);
        co_return;
    }
    BatchOutcome result = acceptedOutcome(*outcome.value, addresses);
    if (!leftOutText.isEmpty())
        result.text += QLatin1Char('\n') + leftOutText;
    // Complete means accepted, none failed and none left out. If 5 are picked, 1 has no address
    // and the other 4 go out, the title is "Partly sent", the text is still in the success colour
    // and the left-out line is added to it.
    const bool complete = result.success && result.failed == 0 && leftOut == 0;
    if (result.success)
        RecordSession::showSuccess(this, QStringLiteral("%1 email reminder(s) sent successfully! Recipients: %2")
                                             .arg(result.sent)
                                             .arg(addresses.join(QStringLiteral(", "))));
    else
        RecordSession::showError(this, result.text);
    showOutcome(complete ? QStringLiteral("Done!") : result.success ? QStringLiteral("Partly sent") : QStringLiteral("Not sent"),
                result.text, addresses, result.success);
}

// The last step of a send that was tried or had no address to go to. The ok flag picks both the
// colour and the heading above the addresses; m_outcome keeps the message after the popup is gone.
void GymFeeReminderListScreen::showOutcome(const QString &title, const QString &message, const QStringList &addresses, bool ok)
{
    m_outcome = message;
    auto *popup = new FeePopup(this, title, false);
    popup->setObjectName(QStringLiteral("sendOutcome"));
    QLabel *line = popup->addText(message, true);
    Theme::setText(line, Tokens::Type::bodyLarge, ok ? Tokens::success : Tokens::error);
    if (!addresses.isEmpty())
        popup->addText((ok ? QStringLiteral("Addressed to:\n") : QStringLiteral("Not sent to:\n")) + addresses.join(QLatin1Char('\n')));
    // The button reloads after failures as well, so the locks and picks shown next come from a new
    // answer and not from what was sent.
    popup->addButton(QStringLiteral("Close"), [this] { loadData(); }, true);
    popup->present();
}

// Builds the printed page from the same members as the screen, with the due date as a column of
// its own. An empty list still gives the heading, the counts and the table's header row.
QString GymFeeReminderListScreen::reportHtml() const
{
    const auto esc = [](const QString &s) { return s.toHtmlEscaped(); };
    QString html = QStringLiteral("<h2>%1</h2>").arg(esc(text(m_company, "company_name", "Your Gym")));
    for (const char *key : {"address", "phone_number", "email"})
        if (const QString t = text(m_company, key); !t.isEmpty())
            html += QStringLiteral("<div>%1</div>").arg(esc(t));
    // The English locale is named outright, so the month does not change with the system's
    // language.
    html += QStringLiteral("<h3>Gym Fee Reminders — %1</h3>").arg(QLocale(QLocale::English).toString(today(), QStringLiteral("dd MMM yyyy")));
    html += QStringLiteral("<p>Total Reminders: %1 &nbsp; Due Today: %2 &nbsp; Pending Fees: %3</p>").arg(m_total).arg(m_dueToday).arg(m_pendingCount);
    html += QStringLiteral("<table border='1' cellspacing='0' cellpadding='4' width='100%'><tr><th>Member</th><th>Email</th>"
                           "<th>Membership Fee</th><th>Remaining</th><th>Total Pay</th><th>Due Date</th><th>Status</th></tr>");
    // The row's values go in through one arg call with several strings, which fills the places in
    // a single pass. With chained calls, a name containing "%2" would be taken for a place and
    // filled with the next value.
    for (const QJsonObject &e : m_reminders)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>₹%3</td><td>₹%4</td><td>₹%5</td><td>%6</td><td>%7</td></tr>")
                    .arg(esc(text(e, "member_name")), esc(text(e, "email", "N/A")), esc(GymReminders::amountText(e, "membership_fee")),
                         esc(GymReminders::amountText(e, "remaining_balance")), GymReminders::totalPayText(e),
                         GymReminders::dueText(e), esc(GymReminders::daysText(e, today())));
    return html + QStringLiteral("</table>");
}

void GymFeeReminderListScreen::renderReport(QPrinter *printer) const
{
    QTextDocument document;
    document.setHtml(reportHtml());
    document.print(printer);
}

// Cancelling prints nothing; accepting renders the members as they are at that moment, not as they
// were when the dialog opened.
void GymFeeReminderListScreen::printReport()
{
    // The dialog is not waited for in a loop of its own: its answer comes as a signal.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    auto *dialog = new QPrintDialog(printer, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // QPrinter is not a QObject and has no parent to free it. The dialog and the accepted handler
    // both use it, so it is deleted when the dialog goes, whether it was accepted or cancelled.
    connect(dialog, &QObject::destroyed, dialog, [printer] { delete printer; });
    // QPrintDialog adds an accepted signal that carries the printer; this names the plain one from
    // QDialog.
    connect(dialog, qOverload<>(&QDialog::accepted), this, [this, printer] {
        renderReport(printer);
        RecordSession::showSuccess(this, QStringLiteral("Report generated and sent to printer!"));
    });
    // Returns at once and blocks just the window it belongs to, so the printer and dialog must
    // outlive this method, which is why both are on the heap.
    dialog->open();
}

#include "moc_gym_fee_reminder_list_screen.cpp"
