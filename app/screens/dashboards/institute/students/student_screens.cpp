#include "student_screens.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "student_pages.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_cards.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QList<QPair<QString, QString>> kStatuses{
    {QStringLiteral("Completed"), QStringLiteral("completed")},
    {QStringLiteral("Left"), QStringLiteral("left")},
    {QStringLiteral("Not Coming"), QStringLiteral("notcoming")}};

QString isoDay(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// ---- course completion ----

CompleteStudentScreen::CompleteStudentScreen(QWidget *parent)
    : RecordDirectoryPage(
          [] {
              RecordDirectorySetup s = StudentPages::completion();
              s.actions.onOpen = [](RecordDirectoryPage *page, const QJsonObject &record) {
                  if (auto *screen = qobject_cast<CompleteStudentScreen *>(page))
                      screen->showStudentDetails(record);
              };
              // "Update Status" on a card does what a click on it does.
              s.actions.onButton = [open = s.actions.onOpen](RecordDirectoryPage *page, const QString &, const QJsonObject &record) {
                  open(page, record);
              };
              return s;
          }(),
          parent),
      m_saves(this, Students::kind().action(QStringLiteral("complete")).texts)
{
}

void CompleteStudentScreen::showStudentDetails(const QJsonObject &record)
{
    closeModal();
    m_selected = record;
    auto *content = new QWidget;
    auto *lay = new QVBoxLayout(content);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(10);
    auto *who = new QLabel(QStringLiteral("Student: ") + JsonRead::text(record, "name"), content);
    who->setObjectName(QStringLiteral("modalStudent"));
    who->setWordWrap(true);
    lay->addWidget(who);
    lay->addWidget(new QLabel(QStringLiteral("Completion Status:"), content));
    auto *group = new QButtonGroup(content);
    auto *radios = new QHBoxLayout;
    for (int i = 0; i < kStatuses.size(); ++i) {
        auto *radio = new QRadioButton(kStatuses.at(i).first, content);
        radio->setProperty("status", kStatuses.at(i).second);
        group->addButton(radio, i);
        radios->addWidget(radio);
    }
    lay->addLayout(radios);
    m_statuses = group;
    auto *date = new PickerField(FormField::Kind::Date, QStringLiteral("completionDate"), QStringLiteral("Completion Date"),
                                 content);
    date->setRequired(true);
    date->setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    lay->addWidget(date);
    m_date = date;
    auto *remarks = new TextField(FormField::Kind::MultiLine, QStringLiteral("remarks"), QStringLiteral("Remarks"), content);
    lay->addWidget(remarks);
    m_remarks = remarks;
    auto *save = new QPushButton(QStringLiteral("Save Status"));
    save->setObjectName(QStringLiteral("saveStatus"));
    save->setProperty("kind", "primary");
    connect(save, &QPushButton::clicked, this, [this] { completeStudent(); });
    m_save = save;
    // The status "completed" and today's date to start with.
    setStatus(QStringLiteral("completed"));
    date->setValue(isoDay(Clock::now().date()));
    m_modal = openGlassDialog(this, QStringLiteral("Update Completion Status"), content, {save});
}

void CompleteStudentScreen::closeModal()
{
    if (m_modal)
        m_modal->done();
    m_modal = nullptr;
    m_selected = {};
}

QString CompleteStudentScreen::status() const
{
    if (!m_statuses || !m_statuses->checkedButton())
        return {};
    return m_statuses->checkedButton()->property("status").toString();
}

void CompleteStudentScreen::setStatus(const QString &status)
{
    if (!m_statuses)
        return;
    for (QAbstractButton *b : m_statuses->buttons())
        if (b->property("status").toString() == status)
            b->setChecked(true);
}

QCoro::Task<> CompleteStudentScreen::completeStudent()
{
    const auto id = RecordKinds::idOf(Students::kind(), m_selected);
    if (!m_modal || !id)
        co_return;
    if (m_date->value().trimmed().isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Completion date is required"));
        co_return;
    }
    if (status().isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please select a status"));
        co_return;
    }
    RecordInput in;
    in.id = *id;
    in.values = {{QStringLiteral("status"), status()},
                 {QStringLiteral("completionDate"), m_date->value().trimmed()},
                 {QStringLiteral("remarks"), m_remarks->value()}};
    const RecordCall &call = Students::kind().action(QStringLiteral("complete"));
    const QList<QWidget *> busy{m_save};
    const auto outcome = co_await RecordSession::run(m_saves, this, Students::kind(), call, in, QStringLiteral("complete"), busy);
    if (outcome.dropped || !outcome)
        co_return; // a failure keeps the dialog open with its values
    RecordSession::showSuccess(this, call.success);
    closeModal();
    co_await loadRecords();
}

// ---- completed students ----

CompleteStudentDataScreen::CompleteStudentDataScreen(QWidget *parent)
    : RecordDirectoryPage(StudentPages::completed(), parent)
{
    m_panel = new QWidget;
    m_panel->setMaximumWidth(720);
    auto *v = new QVBoxLayout(m_panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    m_count = new QLabel(m_panel);
    m_count->setObjectName(QStringLiteral("countLine"));
    m_toggle = new QPushButton(QStringLiteral("Filters"), m_panel);
    m_toggle->setObjectName(QStringLiteral("toggleFilters"));
    m_toggle->setCheckable(true);
    m_clear = new QPushButton(QStringLiteral("Clear filters"), m_panel);
    m_clear->setObjectName(QStringLiteral("clearFilters"));
    top->addWidget(m_count, 1);
    top->addWidget(m_clear);
    top->addWidget(m_toggle);
    v->addLayout(top);

    auto *sections = new QWidget(m_panel);
    auto *sv = new QVBoxLayout(sections);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->addWidget(new QLabel(QStringLiteral("Status"), sections));
    m_chips = new QWidget(sections);
    new QHBoxLayout(m_chips);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    sv->addWidget(m_chips);
    sv->addWidget(new QLabel(QStringLiteral("Completion Date"), sections));
    auto *dates = new QHBoxLayout;
    m_fromField = new PickerField(FormField::Kind::Date, QStringLiteral("from"), QStringLiteral("From date"), sections);
    m_toField = new PickerField(FormField::Kind::Date, QStringLiteral("to"), QStringLiteral("To date"), sections);
    dates->addWidget(m_fromField, 1);
    dates->addWidget(new QLabel(QStringLiteral("to"), sections));
    dates->addWidget(m_toField, 1);
    sv->addLayout(dates);
    v->addWidget(sections);
    sections->setVisible(false);
    connect(m_toggle, &QPushButton::toggled, sections, &QWidget::setVisible);
    connect(m_clear, &QPushButton::clicked, this, &CompleteStudentDataScreen::clearFilters);
    connect(m_fromField, &FormField::edited, this, [this](const QString &text) {
        setFrom(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
    });
    connect(m_toField, &FormField::edited, this, [this](const QString &text) {
        setTo(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
    });
    // The panel lies on the header band: its words take a colour that reads there.
    const Tokens::Accent &band = setup().accent;
    const QColor onBand = Tokens::readableOn(Tokens::Forms::label, {band.strong, band.bright});
    for (QWidget *holder : {m_panel, sections})
        for (QLabel *label : holder->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            Theme::setText(label, Tokens::Type::label, onBand);
    frame()->header()->addRow(m_panel);
    connect(this, &RecordDirectoryPage::shownChanged, this, &CompleteStudentDataScreen::refreshPanel);
    setFrom(std::nullopt);
    setTo(std::nullopt);
    refreshPanel();
}

void CompleteStudentDataScreen::setStatusFilter(const QString &status)
{
    m_filter.status = status.trimmed().toLower();
    applyFilter();
}

void CompleteStudentDataScreen::setFrom(std::optional<QDate> day)
{
    m_filter.from = day && day->isValid() ? day : std::nullopt;
    applyFilter();
}

void CompleteStudentDataScreen::setTo(std::optional<QDate> day)
{
    m_filter.to = day && day->isValid() ? day : std::nullopt;
    applyFilter();
}

void CompleteStudentDataScreen::clearFilters()
{
    m_filter = {};
    m_fromField->setValue({});
    m_toField->setValue({});
    applyFilter();
}

void CompleteStudentDataScreen::applyFilter()
{
    // Each bound limits the other's choices; the latest is the end of next year.
    const QDate latest(Clock::now().date().year() + 1, 12, 31);
    m_fromField->setRange(QDate(2000, 1, 1), m_filter.to.value_or(latest));
    m_toField->setRange(m_filter.from.value_or(QDate(2000, 1, 1)), latest);
    const Students::CompletedFilter filter = m_filter;
    setRecordFilter([filter](const QJsonObject &record) { return filter.accepts(record); }, filter.active());
}

QString CompleteStudentDataScreen::countText() const
{
    return m_count->text();
}

QStringList CompleteStudentDataScreen::chipLabels() const
{
    QStringList out;
    for (QPushButton *b : m_chipButtons)
        out.append(b->text());
    return out;
}

void CompleteStudentDataScreen::refreshPanel()
{
    if (!m_count)
        return;
    m_count->setText(QStringLiteral("Showing %1 of %2").arg(shownCount()).arg(loadedCount()));
    m_clear->setVisible(m_filter.active());
    QList<QJsonObject> records;
    for (int i = 0; i < model()->rowCount(); ++i)
        records.append(model()->records().at(i));
    const QStringList options = Students::statusOptions(records);
    if (options != m_options || m_chipButtons.isEmpty()) {
        m_options = options;
        qDeleteAll(m_chipButtons);
        m_chipButtons.clear();
        QStringList values{QString()};
        values += options;
        for (const QString &value : values) {
            auto *chip = new QPushButton(value.isEmpty() ? QStringLiteral("All") : Students::statusLabel(value), m_chips);
            chip->setCheckable(true);
            chip->setProperty("status", value);
            connect(chip, &QPushButton::clicked, this, [this, value] { setStatusFilter(value); });
            m_chips->layout()->addWidget(chip);
            m_chipButtons.append(chip);
        }
    }
    for (QPushButton *chip : std::as_const(m_chipButtons))
        chip->setChecked(chip->property("status").toString() == m_filter.status);
}

#include "moc_student_screens.cpp"
