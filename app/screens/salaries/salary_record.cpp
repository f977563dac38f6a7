/*
 * Shows one saved salary and lets the user delete it. The first showing starts load(), which
 * fetches the record, keeps it in m_record and builds the page from it; a failure shows a message
 * with a retry instead. Both delete buttons lead to remove(), which asks first, sends the call and
 * closes the page when it succeeds. The delete path depends on a finished load, since m_record and
 * the lower delete button are filled only then. Signals tell the list what happened, so it can
 * reload after this page is gone.
 */
#include "salary_record.h"

#include "salary_calls.h"
#include "salary_views.h"
#include "salary_words.h"

#include "core/clock.h"
#include "core/formats.h"
#include "core/json_read.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/motion.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace W = SalaryWords;
namespace SalaryV = SalaryViews;

QString salaryField(const QJsonObject &o, const char *key)
{
    return JsonRead::text(o, QLatin1String(key));
}

// A missing key gives an undefined QJsonValue, not an error, and the result goes straight to the
// SalaryWords readers, so these must cope with it.
QJsonValue at(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key));
}

// The stored pay, row by row: the rate, what was payable, basic and
// overtime pay, bonus and deductions, the net.
QList<SalaryV::Row> breakdownOf(const QJsonObject &r)
{
    const QString type = W::typeOf(r);
    const QString rate = type == QLatin1String("daily")    ? QStringLiteral("Daily wage")
                         : type == QLatin1String("hourly") ? QStringLiteral("Hourly rate")
                                                           : QStringLiteral("Monthly salary");
    // The unit comes from the same type as the label, so the two agree: a daily record reads
    // "Daily wage" with its amount and the unit for "daily".
    QList<SalaryV::Row> rows{{rate, W::money(at(r, "salary_amount")) + QStringLiteral(" / ") + W::unitOf(type)}};
    if (type == QLatin1String("hourly"))
        rows.append({QStringLiteral("Payable hours"), W::shortNumber(at(r, "payable_hours")) + QStringLiteral(" hrs")});
    else
        rows.append({QStringLiteral("Payable days"),
                     W::shortNumber(at(r, "payable_days")) + QStringLiteral(" of ") + W::whole(at(r, "total_days"))});
    const double overtime = W::number(at(r, "overtime_hours"));
    // These flags choose only the colour. The bonus and deductions rows are listed even at zero,
    // then without green or red.
    const bool bonus = W::paise(at(r, "bonus")) > 0, deductions = W::paise(at(r, "deductions")) > 0;
    rows << SalaryV::Row{} << SalaryV::Row{QStringLiteral("Basic pay"), W::money(at(r, "basic_pay")), {}, true}
         << SalaryV::Row{QStringLiteral("Overtime pay"), W::money(at(r, "overtime_pay")),
                   overtime > 0 ? Formats::shortNumber(overtime) + QStringLiteral(" hrs × ") + W::money(at(r, "overtime_rate"))
                                : QStringLiteral("No overtime in this period")}
         << SalaryV::Row{QStringLiteral("Bonus (+)"), W::money(at(r, "bonus")), {}, false, 14.5, bonus ? SalaryV::green : QColor()}
         << SalaryV::Row{QStringLiteral("Deductions (−)"), W::money(at(r, "deductions")), {}, false, 14.5,
                   deductions ? SalaryV::red : QColor()}
         << SalaryV::Row{} << SalaryV::Row{QStringLiteral("Net salary"), W::money(at(r, "net_salary")), {}, true, 17, SalaryV::green};
    return rows;
}

} // namespace

// Sets up the frame, the hidden delete action and the loading and error views, but sends no call.
// m_deleteButton stays null until a record has been loaded and buildContent() has run.
SalaryRecordScreen::SalaryRecordScreen(const ScreenContext &context, QJsonValue recordId, QString displayName, QWidget *parent)
    : QWidget(parent), m_context(context), m_recordId(std::move(recordId)), m_displayName(std::move(displayName)),
      m_calls(this, SalaryCalls::texts())
{
    setObjectName(QStringLiteral("SalaryRecordScreen"));
    // This toast is for the delete call; load() turns it off through showErrors and puts its
    // message in the page instead.
    m_calls.setErrorPresenter([this](const QString &message) { SalaryV::toast(this, message, true); });
    m_frame = FormPageFrame::fill(this, QStringLiteral("Salary Details"), MaterialIcon(0xe8b0));
    m_frame->setAccent(SalaryV::accent());
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    m_deleteAction = new QToolButton;
    m_deleteAction->setObjectName(QStringLiteral("deleteRecordAction"));
    m_deleteAction->setToolTip(QStringLiteral("Delete record"));
    m_deleteAction->setAutoRaise(true);
    m_deleteAction->setCursor(Qt::PointingHandCursor);
    m_deleteAction->setIcon(Icons::icon(MaterialIcon(0xe872), Qt::white, 22)); // delete
    m_deleteAction->setIconSize(QSize(22, 22));
    // It stays hidden until load() succeeds, because deleting needs a loaded record and the lower
    // button that comes with it.
    m_deleteAction->hide();
    m_frame->header()->addTrailing(m_deleteAction);
    connect(m_deleteAction, &QToolButton::clicked, this, [this] { remove(); });

    // While it loads: the shape of the page, swept; it does not scroll.
    const SalaryV::PageStack views = SalaryV::pageStack(QStringLiteral("salaryRecordSkeleton"), 200, false);
    m_stack = views.stack;
    m_state = views.state;
    connect(m_state, &SalaryV::StateMessage::retryRequested, this, [this] { load(); });
    m_frame->setBody(m_stack);
    connect(m_frame, &FormPageFrame::firstShown, this, [this] { load(); });
}

// Index 0 is the skeleton and 1 the message, as load() sets them; a higher index is a record's
// content, which is added behind those two.
QString SalaryRecordScreen::view() const
{
    switch (m_stack->currentIndex()) {
    case 0: return QStringLiteral("loading");
    case 1: return QStringLiteral("error");
    default: return QStringLiteral("record");
    }
}

// Fetches the record and ends on one of the stack's views. It also serves the retry, so it starts
// by going back to the skeleton.
QCoro::Task<> SalaryRecordScreen::load()
{
    m_stack->setCurrentIndex(0);
    CallOptions options;
    options.slot = QStringLiteral("load");
    options.showErrors = false;
    // The id is kept as the JSON value the list supplied and turned into text only here. An id
    // with no text form is sent as an empty record_id.
    const CallInput input{{"user_id", m_context.user.userId},
                          {"record_id", JsonRead::textForm(m_recordId).value_or(QString())}};
    const auto outcome = co_await m_calls.run(SalaryCalls::details, input, options);
    // Keep this check first after the wait: a dropped call returns before a member is touched.
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        // A lost session gets no message on this page; the skeleton simply stays.
        if (outcome.failure.kind == Failure::Kind::SessionLost)
            co_return;
        m_state->show(0xe000, SalaryV::red, QStringLiteral("Could not load record"), outcome.failure.message, true); // error
        m_stack->setCurrentIndex(1);
        co_return;
    }
    const QJsonValue record = outcome.value->value(QStringLiteral("record"));
    // A successful answer can still lack a record object. It is treated like a failed load, with
    // its own words and a retry, so buildContent() never starts from a missing record.
    if (!record.isObject()) {
        m_state->show(0xe000, SalaryV::red, QStringLiteral("Could not load record"), QStringLiteral("Salary record not found."), true);
        m_stack->setCurrentIndex(1);
        co_return;
    }
    // This must come before buildContent(), which reads m_record. remove() also takes an empty
    // m_record to mean that nothing is loaded.
    m_record = record.toObject();
    QWidget *content = buildContent();
    m_stack->addWidget(content);
    m_stack->setCurrentWidget(content);
    m_deleteAction->show();
}

// Builds the scrolling page from m_record, part by part, and sets m_deleteButton on the way. The
// caller puts the returned widget in the stack.
QWidget *SalaryRecordScreen::buildContent()
{
    const QJsonObject &r = m_record;
    ScrollingColumn page = ScrollingColumn::make(760);
    page.scroll->setObjectName(QStringLiteral("salaryRecord"));
    // Each part added through the helper takes the next entrance step: header 0, attendance 1,
    // breakdown 2. Notes take 3 and the days 4; without notes the days take 3, so there is no gap.
    int index = 0;
    const auto add = [&](QWidget *part) { page.layout->addWidget(new EntranceBox(part, EntranceBox::Look::fadeIn(index++))); };

    auto *hero = new SalaryV::Hero;
    // The record's own name comes first; the one handed over by the list is used only when that is
    // empty.
    const QString name = salaryField(r, "employee_name").isEmpty() ? m_displayName : salaryField(r, "employee_name");
    hero->setPerson(name, salaryField(r, "employee_image_path"), salaryField(r, "employee_position"));
    hero->setPeriod(W::periodText(r) + QStringLiteral("  ·  ") + W::dayCount(qint64(W::number(at(r, "total_days")))));
    // A saved period stays as it was: the chip only tells it.
    hero->periodChip()->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ignoring the mouse alone would leave the chip reachable by keyboard, so focus is taken away
    // as well.
    hero->periodChip()->setFocusPolicy(Qt::NoFocus);
    hero->setNet(W::money(at(r, "net_salary")));
    const QDateTime saved = W::parseDate(at(r, "created_at"));
    // The date is that of the user's time zone: a record saved at 20:00 UTC on 31 March shows 1
    // April at UTC+5:30. An unreadable date gives an empty text.
    hero->setSavedOn(saved.isValid() ? W::fullDate(saved.toLocalTime().date()) : QString());
    add(hero);

    SectionCard *stats = SalaryV::card(MaterialIcon(0xe6b1), QStringLiteral("Attendance summary")); // checklist
    auto *tiles = new SalaryV::Tiles;
    tiles->fill(r);
    stats->body()->addWidget(tiles);
    add(stats);

    SectionCard *pay = SalaryV::card(MaterialIcon(0xe850), QStringLiteral("Salary breakdown")); // account_balance_wallet
    auto *rows = new QGridLayout;
    rows->setVerticalSpacing(10);
    SalaryV::addRows(rows, 0, breakdownOf(r));
    pay->body()->addLayout(rows);
    add(pay);

    // Notes only when there are some; shown as stored.
    if (!salaryField(r, "notes").trimmed().isEmpty()) {
        SectionCard *notes = SalaryV::card(MaterialIcon(0xf1fc), QStringLiteral("Notes")); // sticky_note_2
        auto *words = new QLabel(salaryField(r, "notes"));
        words->setObjectName(QStringLiteral("recordNotes"));
        words->setWordWrap(true);
        words->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Theme::setText(words, Tokens::Type::body, SalaryV::ink);
        notes->body()->addWidget(words);
        add(notes);
    }

    auto *days = new SalaryV::DailyAttendance(QStringLiteral("No day-by-day data was stored for this record."));
    // A missing or non-array attendance value becomes an empty array here.
    days->fill(at(r, "attendance").toArray());
    add(days);

    m_deleteButton = new QPushButton(QStringLiteral("Delete record"));
    m_deleteButton->setObjectName(QStringLiteral("deleteRecord"));
    m_deleteButton->setCursor(Qt::PointingHandCursor);
    m_deleteButton->setMinimumHeight(50);
    m_deleteButton->setIcon(Icons::icon(MaterialIcon(0xe872), SalaryV::red, 20));
    Theme::setStyleRole(m_deleteButton, QStringLiteral("dangerOutline"));
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { remove(); });
    page.layout->addWidget(m_deleteButton);
    page.layout->addStretch(1);
    return page.scroll;
}

// Opens the question and returns the dialog for remove() to await. Nothing is deleted here; the
// two buttons only close the dialog with an answer.
GlassDialog *SalaryRecordScreen::openConfirmation()
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    // 2592000 seconds are 30 × 24 × 60 × 60, that is 30 days, so 1 March gives 31 March. The words
    // below say "30 days" in plain text, so the two must change together.
    const QString until = W::fullDate(QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).addSecs(2592000).date());
    auto *words = new QLabel(QStringLiteral("The salary record for ") + m_displayName + QStringLiteral(" (") + W::periodText(m_record)
                             + QStringLiteral(") will be removed.\n\nYou can restore it from Deleted Data → Salaries for the next "
                                              "30 days (until ")
                             + until + QStringLiteral("). After that it is permanently deleted."));
    words->setObjectName(QStringLiteral("deleteWords"));
    words->setWordWrap(true);
    Theme::setText(words, Tokens::Type::body, SalaryV::ink);
    col->addWidget(words);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelDelete"));
    Theme::setStyleRole(cancel, QStringLiteral("glassTextButton"));
    auto *yes = new QPushButton(QStringLiteral("Delete"));
    yes->setObjectName(QStringLiteral("confirmDelete"));
    Theme::setStyleRole(yes, QStringLiteral("dangerButton"));
    // The value passed on closing is what remove() receives, and it must stay a bool to match
    // awaitGlassDialog<bool>.
    connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel, false); });
    connect(yes, &QPushButton::clicked, yes, [yes] { closeGlassDialog(yes, true); });
    return openGlassDialog(this, QStringLiteral("Delete salary record?"), content, {cancel, yes});
}

// Brings both delete buttons in line with m_deleting, so call it after changing the flag. It uses
// m_deleteButton without a check and therefore needs a loaded record.
void SalaryRecordScreen::showDeleting()
{
    m_deleteAction->setEnabled(!m_deleting);
    m_deleteButton->setEnabled(!m_deleting);
    m_deleteButton->setText(m_deleting ? QStringLiteral("Deleting...") : QStringLiteral("Delete record"));
}

QCoro::Task<> SalaryRecordScreen::remove()
{
    if (m_deleting || m_record.isEmpty())
        co_return;
    // The page can be destroyed while the question is open, and the coroutine would then resume
    // with a dangling this; the guarded pointer reveals that.
    QPointer<SalaryRecordScreen> self(this);
    const auto answer = co_await awaitGlassDialog<bool>(openConfirmation());
    // The order matters: self is tested before this is used, and the optional answer before it is
    // read. A dialog closed without an answer counts as a no, and nothing is sent if the page is
    // no longer the one shown.
    if (!self || !answer || !*answer || !Navigator::isShown(this))
        co_return;
    m_deleting = true;
    showDeleting();
    // Sent before the call, so the list knows to reload even if the user leaves this page before
    // the answer comes.
    emit deleteStarted();
    CallOptions options;
    options.slot = QStringLiteral("delete");
    options.busy = {m_deleteButton, m_deleteAction};
    const CallInput input{{"user_id", m_context.user.userId},
                          {"record_id", JsonRead::textForm(m_recordId).value_or(QString())}};
    const auto outcome = co_await m_calls.run(SalaryCalls::remove, input, options);
    if (outcome.dropped)
        co_return;
    // The flag is cleared before showDeleting() reads it, which is what makes the buttons usable
    // again after a failure.
    m_deleting = false;
    if (!outcome) {
        // The runner said why; the record stays, and may be deleted again.
        showDeleting();
        co_return;
    }
    // This has to precede the pop: the list notes the signal and acts on it when the page is
    // destroyed, so a later signal would lose its "Salary record deleted" message.
    emit deleted();
    if (auto *nav = Navigator::of(this))
        nav->pop();
}

#include "moc_salary_record.cpp"
