#include "view_visitors_screen.h"

#include "visitor_calls.h"
#include "visitor_record.h"
#include "core/json_read.h"
#include "ui/popup/popup.h"
#include "ui/lists/list_view.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace ViewVisitorParts {

using VisitorRecord::value;

const QColor kVisitBlue(0x4E, 0x73, 0xDF);
const QColor kVisitTeal(0x0E, 0x8F, 0xA6);
const QColor kVisitRed(0xE7, 0x4A, 0x3B);

QString visitorName(const QJsonObject &r)
{
    const QString n = value(r, QStringLiteral("student_name"));
    return n.isEmpty() ? QStringLiteral("Unknown") : n;
}

QString visitorStatus(const QJsonObject &r)
{
    const QString s = value(r, QStringLiteral("inquiry_status"));
    return s.isEmpty() ? QStringLiteral("New") : s;
}

ListCards::Card visitorCard(const QJsonObject &r)
{
    ListCards::Card c;
    c.title = visitorName(r);
    c.avatarInitial = visitorName(r) == QLatin1String("Unknown") && value(r, QStringLiteral("student_name")).isEmpty()
                          ? QStringLiteral("?")
                          : visitorName(r).left(1).toUpper();
    c.chip = visitorStatus(r);
    c.chipColor = VisitorRecord::statusColor(c.chip);
    c.lines << VisitorRecord::dateText(value(r, QStringLiteral("visit_date")));
    const QString phone = value(r, QStringLiteral("phone"));
    c.lines << QStringLiteral("Phone: ") + (phone.isEmpty() ? QStringLiteral("N/A") : phone);
    for (const char *key : {"email", "course_name"})
        if (const QString v = value(r, QLatin1String(key)); !v.isEmpty())
            c.lines << v;
    if (const QString follow = value(r, QStringLiteral("follow_up_date")); !follow.isEmpty()) {
        c.note = QStringLiteral("Follow-up: ") + VisitorRecord::dateText(follow);
        const QString tag = VisitorRecord::followUpTag(follow, visitorStatus(r), QDate::currentDate());
        if (!tag.isEmpty()) {
            c.note += QStringLiteral("  •  ") + tag;
            c.noteColor = tag == QLatin1String("Overdue") ? kVisitRed : QColor(0xC7, 0x77, 0x00);
        }
    }
    c.buttons << ListCards::Button{QStringLiteral("view"), QStringLiteral("View"), MaterialIcon(0xe8f4), kVisitBlue};
    // A record without a usable id can be neither changed nor deleted.
    if (VisitorRecord::idOf(r))
        c.buttons << ListCards::Button{QStringLiteral("edit"), QStringLiteral("Edit"), MaterialIcon(0xe3c9), kVisitTeal}
                  << ListCards::Button{QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(0xe872), kVisitRed};
    return c;
}

QList<QPair<QString, QString>> visitorRows(const QJsonObject &r)
{
    const auto v = [&](const char *key) {
        const QString t = value(r, QLatin1String(key));
        return t.isEmpty() ? QStringLiteral("—") : t;
    };
    const auto d = [&](const char *key) {
        const QString t = value(r, QLatin1String(key));
        return t.isEmpty() ? QStringLiteral("—") : VisitorRecord::dateText(t);
    };
    const QString fee = VisitorRecord::feeText(value(r, QStringLiteral("fee_quoted")));
    const QString percent = VisitorRecord::percentText(value(r, QStringLiteral("percentage")));
    return {{QStringLiteral("Visit date"), d("visit_date")},
            {QStringLiteral("Student name"), v("student_name")},
            {QStringLiteral("Father's / guardian's name"), v("father_name")},
            {QStringLiteral("Gender"), v("gender")},
            {QStringLiteral("Date of birth"), d("date_of_birth")},
            {QStringLiteral("Phone number"), v("phone")},
            {QStringLiteral("Alternate phone"), v("alt_phone")},
            {QStringLiteral("Email"), v("email")},
            {QStringLiteral("City"), v("city")},
            {QStringLiteral("Pincode"), v("pincode")},
            {QStringLiteral("Address"), v("address")},
            {QStringLiteral("Highest qualification"), v("qualification")},
            {QStringLiteral("School / college"), v("school_college")},
            {QStringLiteral("Last percentage / marks"), percent.isEmpty() ? QStringLiteral("—") : percent},
            {QStringLiteral("Course interested in"), v("course_name")},
            {QStringLiteral("Attending teacher / counsellor"), v("teacher_name")},
            {QStringLiteral("Preferred batch"), v("preferred_batch")},
            {QStringLiteral("Mode of study"), v("mode_of_study")},
            {QStringLiteral("Fee quoted"), fee.isEmpty() ? QStringLiteral("—") : fee},
            {QStringLiteral("Expected joining date"), d("expected_joining_date")},
            {QStringLiteral("Course description"), v("course_description")},
            {QStringLiteral("How did you hear about us?"), v("source")},
            {QStringLiteral("Referred by"), v("referred_by")},
            {QStringLiteral("Inquiry status"), visitorStatus(r)},
            {QStringLiteral("Follow-up date"), d("follow_up_date")},
            {QStringLiteral("Remarks"), v("remarks")}};
}

SoftDeleteWords visitorDeleteWords()
{
    SoftDeleteWords w;
    w.look = SoftDeleteWords::Look::Card;
    w.confirmTitle = QStringLiteral("Confirm deletion");
    w.confirmLines = {QStringLiteral("Are you sure you want to delete the visitor record for {student_name|Unknown}?")};
    w.confirmNote = QStringLiteral("This action can be undone within 30 days.");
    w.confirmButtonName = QStringLiteral("confirmDeleteVisitor");
    w.doneTitle = QStringLiteral("Record deleted");
    w.doneName = QStringLiteral("visitorDeleted");
    w.doneBadge = {MaterialIcon(0xe86c), QColor(0x13, 0xA0, 0x6F)};
    w.note.lines = {{QStringLiteral("Visitor record has been deleted successfully."), {}, true},
                    {QStringLiteral("You can restore this data within 30 days from the \"Deleted Data\" section in Customer Support.")},
                    {QStringLiteral("After 30 days, the data will be permanently deleted."), {}, true}};
    return w;
}

ListPageSetup visitorPageSetup(const ScreenContext &context)
{
    ListPageSetup s;
    s.screenName = QStringLiteral("ViewVisitorsScreen");
    s.title = QStringLiteral("Visitor Records");
    s.icon = MaterialIcon(0xe7fe);
    s.business = context.kind;
    s.failures = VisitorCalls::listTexts();
    s.call.shape = VisitorCalls::list;
    s.call.input = [](const ListQuery &q) {
        const QString filter = q.period.preset.isEmpty() ? QStringLiteral("all") : q.period.preset;
        const bool range = filter == QLatin1String("custom");
        return CallInput{{"user_id", q.userId},
                         {"filter", filter},
                         {"startDate", range && q.period.from.isValid() ? q.period.from.toString(Qt::ISODate) : QString()},
                         {"endDate", range && q.period.to.isValid() ? q.period.to.toString(Qt::ISODate) : QString()}};
    };
    s.call.answerKey = QStringLiteral("visitors");
    PeriodFilterSetup period;
    period.title = QStringLiteral("Filter records");
    period.presets = {{QStringLiteral("all"), QStringLiteral("All"), Period::Span::All},
                      {QStringLiteral("today"), QStringLiteral("Today"), Period::Span::All},
                      {QStringLiteral("week"), QStringLiteral("This week"), Period::Span::All},
                      {QStringLiteral("month"), QStringLiteral("This month"), Period::Span::All},
                      {QStringLiteral("year"), QStringLiteral("This year"), Period::Span::All},
                      {QStringLiteral("custom"), QStringLiteral("Date range"), Period::Span::Range}};
    period.firstPreset = QStringLiteral("all");
    period.pickers = PeriodFilterSetup::Pickers::Range;
    period.captions = PeriodFilterSetup::Captions::Above;
    period.fromCaption = QStringLiteral("From date");
    period.toCaption = QStringLiteral("To date");
    period.apply = QStringLiteral("Apply");
    period.reset = QStringLiteral("Clear");
    s.period = period;
    s.card = visitorCard;
    s.listName = QStringLiteral("visitorList");
    s.states.empty = QStringLiteral("No visitor records found");
    s.states.emptyHint = QStringLiteral("Try a different filter or date range.");
    s.states.emptyName = QStringLiteral("noVisitors");
    ListDetailsSetup details;
    details.title = QStringLiteral("Visitor details");
    details.name = QStringLiteral("visitorDetails");
    details.rows = visitorRows;
    s.details = details;
    ListPageSetup::Removal removal;
    removal.words = visitorDeleteWords();
    removal.shape = VisitorCalls::remove;
    removal.failures = VisitorCalls::removeTexts();
    removal.input = [](const ListQuery &, const QJsonObject &r) {
        return CallInput{{"delete_id", double(VisitorRecord::idOf(r).value_or(0))}};
    };
    removal.allows = [](const QJsonObject &r) { return VisitorRecord::idOf(r).has_value(); };
    s.removal = removal;
    s.onAction = [](ListPage *page, const QString &key, const QJsonObject &record) {
        auto *screen = static_cast<ViewVisitorsScreen *>(page);
        if (key == QLatin1String("view"))
            screen->openDetails(record);
        else if (key == QLatin1String("edit"))
            screen->openFollowUp(record);
    };
    return s;
}

} // namespace ViewVisitorParts

using namespace ViewVisitorParts;

ViewVisitorsScreen::ViewVisitorsScreen(const ScreenContext &context, QWidget *parent) : ListPage(visitorPageSetup(context), parent)
{
    connect(this, &ListPage::deleted, this, [this](const QJsonObject &) { reloadInPlace(); });
}

Popup *ViewVisitorsScreen::openFollowUp(const QJsonObject &record)
{
    if (!VisitorRecord::idOf(record))
        return nullptr;
    if (m_editor)
        m_editor->finish();
    auto *popup = new Popup(this, QStringLiteral("Edit follow-up"));
    popup->setObjectName(QStringLiteral("followUpEditor"));
    QStringList summary;
    if (const QString phone = value(record, QStringLiteral("phone")); !phone.isEmpty())
        summary << phone;
    if (const QString visit = value(record, QStringLiteral("visit_date")); !visit.isEmpty())
        summary << QStringLiteral("Visited on ") + VisitorRecord::dateText(visit);
    popup->addText(visitorName(record), true);
    if (!summary.isEmpty())
        popup->addText(summary.join(QStringLiteral("  |  ")));
    popup->addText(QStringLiteral("Inquiry status"));
    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("followUpStatus"));
    for (const QString &s : VisitorRecord::statuses())
        m_status->addItem(Icons::icon(MaterialIcon(0xe061), VisitorRecord::statusColor(s), 12), s, s);
    const QString status = value(record, QStringLiteral("inquiry_status"));
    m_status->setCurrentIndex(qMax(0, VisitorRecord::statuses().indexOf(status)));
    popup->body()->addWidget(m_status);
    popup->addText(QStringLiteral("Next follow-up date"));
    auto *dateRow = new QWidget;
    auto *h = new QHBoxLayout(dateRow);
    h->setContentsMargins(0, 0, 0, 0);
    m_date = new QDateEdit;
    m_date->setObjectName(QStringLiteral("followUpDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    const QDate visit = QDate::fromString(value(record, QStringLiteral("visit_date")).left(10), Qt::ISODate);
    m_date->setDateRange(visit.isValid() ? visit : QDate(2000, 1, 1), QDate(2100, 1, 1));
    m_setDate = new QPushButton(QStringLiteral("Not set"));
    m_setDate->setObjectName(QStringLiteral("followUpDateSet"));
    auto *clear = new QToolButton;
    clear->setText(QStringLiteral("✕"));
    clear->setObjectName(QStringLiteral("followUpDateClear"));
    h->addWidget(m_date, 1);
    h->addWidget(m_setDate, 1);
    h->addWidget(clear);
    const QDate stored = QDate::fromString(value(record, QStringLiteral("follow_up_date")).left(10), Qt::ISODate);
    QDateEdit *dateEdit = m_date;
    QPushButton *set = m_setDate;
    const auto show = [dateEdit, set, clear](bool has) {
        dateEdit->setVisible(has);
        set->setVisible(!has);
        clear->setVisible(has);
    };
    if (stored.isValid()) {
        // A stored date before the visit is shown as it is, and refused on save.
        m_date->setMinimumDate(qMin(stored, m_date->minimumDate()));
        m_date->setDate(stored);
    }
    show(stored.isValid());
    connect(set, &QPushButton::clicked, popup, [dateEdit, show, visit] {
        dateEdit->setDate(qMax(QDate::currentDate(), visit.isValid() ? visit : QDate(2000, 1, 1)));
        show(true);
    });
    connect(clear, &QToolButton::clicked, popup, [show] { show(false); });
    popup->body()->addWidget(dateRow);
    popup->addText(QStringLiteral("Remarks"));
    m_remarks = new QPlainTextEdit(JsonRead::textForm(record.value(QStringLiteral("remarks"))).value_or(QString()));
    m_remarks->setObjectName(QStringLiteral("followUpRemarks"));
    m_remarks->setFixedHeight(90);
    QPlainTextEdit *remarks = m_remarks;
    connect(remarks, &QPlainTextEdit::textChanged, remarks, [remarks] {
        if (remarks->toPlainText().size() > 1000) {
            const QSignalBlocker block(remarks);
            remarks->setPlainText(remarks->toPlainText().left(1000));
            remarks->moveCursor(QTextCursor::End);
        }
    });
    popup->body()->addWidget(m_remarks);
    m_error = popup->addText(QString());
    m_error->setObjectName(QStringLiteral("followUpError"));
    Theme::setText(m_error, Tokens::Type::caption, QColor(0xB0, 0x1E, 0x1E));
    m_error->hide();
    popup->addButton(QStringLiteral("Cancel"), {});
    m_save = popup->addButton(QStringLiteral("Save changes"), [this, record] { saveFollowUp(record); }, true, false);
    m_save->setObjectName(QStringLiteral("saveFollowUp"));
    m_editor = popup;
    popup->present();
    return popup;
}

QCoro::Task<> ViewVisitorsScreen::saveFollowUp(QJsonObject record)
{
    if (m_saving || !m_editor)
        co_return;
    const std::optional<qint64> id = VisitorRecord::idOf(record);
    if (!id)
        co_return;
    QPointer<Popup> editor = m_editor;
    const bool hasDate = !m_date->isHidden();
    const QDate visit = QDate::fromString(value(record, QStringLiteral("visit_date")).left(10), Qt::ISODate);
    if (hasDate && visit.isValid() && m_date->date() < visit) {
        m_error->setText(QStringLiteral("Follow-up date cannot be before the visit date."));
        m_error->show();
        co_return;
    }
    m_saving = true;
    m_error->hide();
    CallOptions options;
    options.showErrors = false;
    options.texts = VisitorCalls::followUpTexts();
    options.busy = {m_save, m_status, m_remarks};
    const CallInput in{{"user_id", identity().userId},
                       {"visitor_id", double(*id)},
                       {"inquiry_status", m_status->currentData().toString()},
                       {"follow_up_date", hasDate ? m_date->date().toString(Qt::ISODate) : QString()},
                       {"remarks", m_remarks->toPlainText().trimmed()}};
    const auto outcome = co_await calls().run(VisitorCalls::followUp, in, options);
    if (outcome.dropped)
        co_return;
    m_saving = false;
    if (!editor)
        co_return;
    if (!outcome) {
        m_error->setText(outcome.failure.message);
        m_error->show();
        co_return;
    }
    editor->finish();
    say(false, QStringLiteral("Follow-up details updated"));
    reloadInPlace();
}

#include "moc_view_visitors_screen.cpp"
