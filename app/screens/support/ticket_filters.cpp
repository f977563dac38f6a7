#include "ticket_filters.h"

#include "core/clock.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_card.h"
#include "ui/icons.h"
#include "ui/site/site_kit.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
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

// The width a box needs to show its hint, or a picked day, whole: its
// least width less the room it keeps for one wide letter, plus the text.
int wholeTextWidth(const QLineEdit *line)
{
    const QFontMetrics fm = line->fontMetrics();
    const int text = qMax(fm.horizontalAdvance(line->placeholderText()), fm.horizontalAdvance(QStringLiteral("0000-00-00")));
    // The line edit's own two pixels each side of its text, and one to spare.
    return line->minimumSizeHint().width() - fm.maxWidth() + text + 5;
}

// A caption's width on at most two lines: the narrower of the splits at a
// blank, or its one line.
int twoLineWidth(const QLabel *label)
{
    const QFontMetrics fm = label->fontMetrics();
    const QString text = label->text();
    int best = fm.horizontalAdvance(text);
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0; at = text.indexOf(QLatin1Char(' '), at + 1))
        best = qMin(best, qMax(fm.horizontalAdvance(text.left(at)), fm.horizontalAdvance(text.mid(at + 1))));
    return best + 2;
}

} // namespace

TicketFilters::TicketFilters(const Support::Desk &desk, QWidget *parent) : QWidget(parent), m_desk(desk)
{
    setObjectName(QStringLiteral("ticketFilters"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("ticketFilterPanel"));
    panel->installEventFilter(this);
    m_panel = panel;
    m_grid = new QGridLayout(panel);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(10);
    const QColor ink = desk.tickets.primary;

    const auto chipRow = [&](const QString &caption, const auto &texts, QList<QToolButton *> &chips, bool time) {
        m_captions << rowLabel(caption, ink, desk.tickets.glass);
        auto *holder = new QWidget;
        // Closer where a chosen chip makes room for its check; a row too
        // narrow for its chips goes on onto further lines.
        auto *line = new SiteKit::FlowLayout(holder, desk.tickets.chosenChipChecked ? 6 : 8, 8);
        line->setContentsMargins(0, 0, 0, 0);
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
    m_to = to;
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
    m_range = range;
    m_wideRange = withFieldLook(range);
    m_rows << m_wideRange;
    auto *flow = new SiteKit::FlowLayout(nullptr, 8, 8);
    m_rangeFlow = flow;
    m_narrowRange = withFieldLook(flow);
    m_narrowRange->setObjectName(QStringLiteral("narrowRange"));
    m_narrowRange->installEventFilter(this);
    // On a line of its own, "to" and the clear button centre on the boxes.
    for (QWidget *w : QList<QWidget *>{to, m_clear})
        w->setMinimumHeight(m_start->sizeHint().height());
    to->setAlignment(Qt::AlignCenter);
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

// Each caption beside its row. Wide: the range's parts abreast, Apply at
// its end. Narrow: the chips and the range's parts (Apply last) wrap onto
// further lines in the rest of their row.
void TicketFilters::arrange(bool narrow)
{
    m_narrow = narrow;
    if (narrow)
        m_narrowWidth = 0;
    for (QLabel *caption : std::as_const(m_captions))
        m_grid->removeWidget(caption);
    for (QWidget *w : m_rows + QList<QWidget *>{m_apply, m_narrowRange})
        m_grid->removeWidget(w);
    const QList<QWidget *> parts{m_start, m_to, m_end, m_clear};
    for (QWidget *w : parts + QList<QWidget *>{m_apply}) {
        m_range->removeWidget(w);
        m_rangeFlow->removeWidget(w);
    }
    if (narrow) {
        for (QWidget *w : parts + QList<QWidget *>{m_apply})
            m_rangeFlow->addWidget(w);
    } else {
        for (PickerField *box : {m_start, m_end})
            box->setMaximumWidth(QWIDGETSIZE_MAX);
        m_range->addWidget(m_start, 1);
        m_range->addWidget(m_to);
        m_range->addWidget(m_end, 1);
        m_range->addWidget(m_clear);
    }
    m_wideRange->setVisible(!narrow);
    m_narrowRange->setVisible(narrow);
    const int last = int(m_rows.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        QLabel *caption = m_captions.at(i);
        // Narrow, a caption stands level with the first line of its row,
        // and may take two lines where the row needs the room.
        const QWidget *first = i == last ? static_cast<QWidget *>(m_start) : (i == 0 ? m_timeChips : m_statusChips).first();
        caption->setMinimumHeight(narrow ? first->sizeHint().height() : 0);
        caption->setWordWrap(false);
        caption->setMinimumWidth(narrow ? twoLineWidth(caption) : 150);
        caption->setMaximumWidth(QWIDGETSIZE_MAX);
        m_grid->addWidget(caption, i, 0, narrow ? Qt::AlignTop : Qt::Alignment());
        if (i == last && narrow)
            m_grid->addWidget(m_narrowRange, i, 1, 1, 2);
        else
            m_grid->addWidget(m_rows.at(i), i, 1, 1, i == last ? 1 : 2);
    }
    if (!narrow)
        m_grid->addWidget(m_apply, last, 2);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    fitCaptions();
    fitRange();
}

// Narrow, the captions keep one line while the range's boxes beside them
// still show their words whole; where they would not, every caption takes
// two lines, so the boxes get the room.
void TicketFilters::fitCaptions()
{
    if (!m_narrow || !m_panel)
        return;
    int oneLine = 0, twoLines = 0;
    for (QLabel *caption : std::as_const(m_captions)) {
        oneLine = qMax(oneLine, caption->fontMetrics().horizontalAdvance(caption->text()) + 2);
        twoLines = qMax(twoLines, twoLineWidth(caption));
    }
    const int rest = m_panel->width() - oneLine - m_grid->horizontalSpacing();
    const bool tight = rest < rangeNeeds();
    for (QLabel *caption : std::as_const(m_captions)) {
        // A wrapping label asks for less than its one line even where there
        // is room, so it wraps only here.
        caption->setWordWrap(tight);
        caption->setMaximumWidth(tight ? twoLines : QWIDGETSIZE_MAX);
    }
}

int TicketFilters::boxNeeds() const
{
    return qMax(wholeTextWidth(m_start->lineEdit()), wholeTextWidth(m_end->lineEdit()));
}

// The range's narrowest lines: the start box alone, then "to" and the end box.
int TicketFilters::rangeNeeds() const
{
    return m_to->sizeHint().width() + 8 + boxNeeds();
}

void TicketFilters::fitRange()
{
    if (!m_narrow || !m_narrowRange)
        return;
    const int rest = m_narrowRange->width();
    const int to = m_to->sizeHint().width();
    const int clear = m_clear->isVisibleTo(this) ? m_clear->sizeHint().width() + 8 : 0;
    // Both boxes on one line where each keeps room for a date; else the
    // start box on its line and "to" before the end box on the next. A box
    // never narrower than its words (the clear button then goes on).
    const int need = boxNeeds();
    constexpr int kBoxAtLeast = 130;
    const int both = (rest - to - 16 - clear) / 2;
    const bool abreast = both >= qMax(kBoxAtLeast, need);
    for (PickerField *box : {m_start, m_end}) {
        box->setSizePolicy(QSizePolicy::Expanding, box->sizePolicy().verticalPolicy());
        box->lineEdit()->setMinimumWidth(need);
    }
    m_start->setMaximumWidth(qMax(need, abreast ? both : rest));
    // The clear button beside the end box where both fit, else on with Apply.
    const int endBeside = rest - to - 8 - clear;
    m_end->setMaximumWidth(qMax(need, abreast ? both : endBeside >= need ? endBeside : rest - to - 8));
}

bool TicketFilters::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_narrowRange && event->type() == QEvent::Resize)
        fitRange();
    if (watched == m_panel && event->type() == QEvent::Resize)
        fitCaptions();
    return QWidget::eventFilter(watched, event);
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
    fitRange();
}

#include "moc_ticket_filters.cpp"
