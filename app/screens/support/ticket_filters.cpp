#include "ticket_filters.h"

#include "core/clock.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_card.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

struct ChipText
{
    const char *label;
    const char *value;
};
constexpr ChipText kTimes[] = {{"This Week", "week"}, {"This Month", "month"}, {"All Time", "all"}};
constexpr ChipText kTicketStatuses[] = {{"Open", "open"}, {"Solved", "solved"}, {"All Tickets", "all"}};

QLabel *rowLabel(const QString &text, const QColor &color, bool strong)
{
    auto *label = new QLabel(text);
    // The frosted panels set their captions a step heavier, against the glass.
    Theme::setText(label, Tokens::TextStyle{Tokens::Type::label.px, strong ? QFont::DemiBold : Tokens::Type::label.weight}, color);
    label->setMinimumWidth(150);
    return label;
}

} // namespace

TicketFilters::TicketFilters(const Support::Desk &desk, QWidget *parent) : QWidget(parent), m_desk(desk)
{
    setObjectName(QStringLiteral("ticketFilters"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("ticketFilterPanel"));
    m_grid = new QGridLayout(panel);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(10);
    const QColor ink = desk.tickets.primary;

    const auto chipRow = [&](const QString &caption, const auto &texts, QList<QToolButton *> &chips, bool time) {
        m_captions << rowLabel(caption, ink, desk.tickets.glass);
        auto *holder = new QWidget;
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        // Closer where a chosen chip makes room for its check: a row still fits a phone.
        line->setSpacing(desk.tickets.chosenChipChecked ? 6 : 8);
        for (const ChipText &t : texts) {
            auto *chip = new QToolButton;
            const QString value = QString::fromLatin1(t.value);
            chip->setObjectName((time ? QStringLiteral("time_") : QStringLiteral("status_")) + value);
            chip->setText(QString::fromLatin1(t.label));
            chip->setCursor(Qt::PointingHandCursor);
            chip->setToolButtonStyle(Qt::ToolButtonTextOnly);
            Theme::setStyleRole(chip, QStringLiteral("filterChip"));
            connect(chip, &QToolButton::clicked, this, [this, value, time] {
                if (time)
                    chooseTime(value);
                else
                    chooseStatus(value);
            });
            chips << chip;
            // A chip keeps its whole label; a narrow panel moves the rows instead.
            chip->setMinimumWidth(chip->sizeHint().width());
            line->addWidget(chip);
        }
        line->addStretch(1);
        m_rows << holder;
    };
    chipRow(QStringLiteral("Time Period:"), kTimes, m_timeChips, true);
    chipRow(QStringLiteral("Ticket Status:"), kTicketStatuses, m_statusChips, false);

    m_captions << rowLabel(QStringLiteral("Custom Date Range:"), ink, desk.tickets.glass);
    auto *range = new QHBoxLayout;
    range->setSpacing(8);
    const QDate today = Clock::now().date();
    for (auto [field, key, hint] : {std::tuple{&m_start, "startDate", "Start Date"}, std::tuple{&m_end, "endDate", "End Date"}}) {
        *field = new PickerField(FormField::Kind::Date, QString::fromLatin1(key), QString());
        (*field)->setObjectName(QString::fromLatin1(key));
        (*field)->setRange(firstDay(), today);
        (*field)->setOpenOn(today);
        (*field)->setHint(QString::fromLatin1(hint));
        // The box itself opens the calendar.
        (*field)->setLook(PickerField::Look::MarkLast);
        // No caption above the box: the row's label says what it is.
        if (auto *caption = (*field)->findChild<QLabel *>())
            caption->hide();
        connect(*field, &PickerField::edited, this, [this, start = *field == m_start](const QString &value) {
            (start ? m_filter.start : m_filter.end) = value;
            refresh();
        });
    }
    auto *to = new QLabel(QStringLiteral("to"));
    Theme::setText(to, Tokens::Type::body, Tokens::mutedText);
    m_clear = new QToolButton;
    m_clear->setObjectName(QStringLiteral("clearDates"));
    m_clear->setToolTip(QStringLiteral("Clear dates"));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setIcon(Icons::close.toIcon(Tokens::mutedText, 18));
    m_clear->setIconSize(QSize(18, 18));
    connect(m_clear, &QToolButton::clicked, this, &TicketFilters::clearRange);
    m_apply = new QPushButton(QStringLiteral("Apply"));
    m_apply->setObjectName(QStringLiteral("applyDates"));
    m_apply->setCursor(Qt::PointingHandCursor);
    // In the kind's own ink, as its title bar.
    Theme::setStyleRole(m_apply, QStringLiteral("pillFilled"));
    Theme::setRoleColors(m_apply, ink, ink.lighter(125));
    connect(m_apply, &QPushButton::clicked, this, &TicketFilters::applyRange);
    range->addWidget(m_start, 1);
    range->addWidget(to);
    range->addWidget(m_end, 1);
    range->addWidget(m_clear);
    m_range = range;
    m_rows << withFieldLook(range);
    m_apply->setMinimumWidth(m_apply->sizeHint().width());
    // Narrow until a width is given: the wide arrangement would keep the window wide.
    arrange(true);
    if (desk.tickets.glass) {
        GlassCard::Params glass;
        glass.child = panel;
        glass.padding = QMargins(16, 14, 16, 14);
        glass.radius = 20;
        glass.blur = 18;
        glass.fullWidth = true;
        glass.colors = {QColor(255, 255, 255, 209), QColor(255, 255, 255, 128)};
        auto *card = new GlassCard(glass, this);
        card->setObjectName(QStringLiteral("ticketFilterGlass"));
        outer->addWidget(card);
    } else {
        auto *card = new SectionCard(this);
        card->body()->setContentsMargins(16, 12, 16, 12);
        card->body()->addWidget(panel);
        outer->addWidget(card);
    }
    refresh();
}

// Wide: each caption beside its row, Apply at the end of the range. Narrow:
// each caption above its row, Apply under the range across the width.
void TicketFilters::arrange(bool narrow)
{
    m_narrow = narrow;
    if (narrow)
        m_narrowWidth = 0;
    // Two date boxes side by side need more than a phone's width: one above the other.
    m_range->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (QWidget *w : m_captions + m_rows + QList<QWidget *>{m_apply})
        m_grid->removeWidget(w);
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool range = i == m_rows.size() - 1;
        if (narrow) {
            m_grid->addWidget(m_captions.at(i), 2 * i, 0, 1, 2);
            m_grid->addWidget(m_rows.at(i), 2 * i + 1, 0, 1, 2);
        } else {
            m_grid->addWidget(m_captions.at(i), i, 0);
            m_grid->addWidget(m_rows.at(i), i, 1, 1, range ? 1 : 2);
        }
    }
    const int last = int(m_rows.size()) - 1;
    if (narrow)
        m_grid->addWidget(m_apply, 2 * last + 2, 0, 1, 2);
    else
        m_grid->addWidget(m_apply, last, 2);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    for (QWidget *caption : std::as_const(m_captions))
        caption->setMinimumWidth(narrow ? 0 : 150);
}

QSize TicketFilters::minimumSizeHint() const
{
    QSize hint = QWidget::minimumSizeHint();
    if (!m_narrow && m_narrowWidth > 0)
        hint.setWidth(qMin(hint.width(), m_narrowWidth));
    return hint;
}

void TicketFilters::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool narrow = width() < kNarrowBelow;
    if (m_narrow && !m_narrowWidth)
        m_narrowWidth = QWidget::minimumSizeHint().width();
    if (narrow != m_narrow)
        arrange(narrow);
}

QToolButton *TicketFilters::chip(const QString &value) const
{
    for (QToolButton *c : m_timeChips + m_statusChips)
        if (c->objectName() == value)
            return c;
    return nullptr;
}

void TicketFilters::chooseTime(const QString &time)
{
    if (time == m_filter.time)
        return;
    m_filter.time = time;
    refresh();
    emit changed(m_filter);
}

void TicketFilters::chooseStatus(const QString &status)
{
    if (status == m_filter.status)
        return;
    m_filter.status = status;
    refresh();
    emit changed(m_filter);
}

bool TicketFilters::pickDay(bool start, QDate day)
{
    return (start ? m_start : m_end)->pickDate(day);
}

void TicketFilters::applyRange()
{
    // Both days or nothing; the days go as picked, in whichever order.
    if (m_filter.start.isEmpty() || m_filter.end.isEmpty())
        return;
    m_filter.time = QStringLiteral("custom");
    refresh();
    emit changed(m_filter);
}

void TicketFilters::clearRange()
{
    m_filter.start.clear();
    m_filter.end.clear();
    m_start->setValue({});
    m_end->setValue({});
    m_filter.time = QStringLiteral("week");
    refresh();
    emit changed(m_filter);
}

void TicketFilters::refresh()
{
    const Support::Desk::Tickets &look = m_desk.tickets;
    const QColor chosenColor = look.chip.isValid() ? look.chip : look.accent;
    const auto paint = [&](QToolButton *chip, bool chosen) {
        chip->setProperty("chosen", chosen);
        if (look.chosenChipChecked) {
            chip->setIcon(chosen ? Icons::check.toIcon(Qt::white, 14) : QIcon());
            chip->setIconSize({14, 14});
            chip->setToolButtonStyle(chosen ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
            chip->setMinimumWidth(chip->sizeHint().width());
        }
        if (chosen)
            Theme::setRoleColors(chip, chosenColor, chosenColor, chosenColor, Qt::white);
        else if (look.glass) // translucent white on the glass, a faint edge of the ink to find it by
            Theme::setRoleColors(chip, QColor(255, 255, 255, 153), QColor(255, 255, 255, 220),
                                 QColor(look.primary.red(), look.primary.green(), look.primary.blue(), 40), look.primary);
        else
            Theme::setRoleColors(chip, QColor(Qt::white), QColor(0xF1, 0xF5, 0xF9), QColor(0xD6, 0xDE, 0xE6), QColor(0x21, 0x21, 0x21));
    };
    for (QToolButton *c : std::as_const(m_timeChips))
        paint(c, c->objectName() == QStringLiteral("time_") + m_filter.time);
    for (QToolButton *c : std::as_const(m_statusChips))
        paint(c, c->objectName() == QStringLiteral("status_") + m_filter.status);
    m_clear->setVisible(!m_filter.start.isEmpty() && !m_filter.end.isEmpty());
}

#include "moc_ticket_filters.cpp"
