/*
 * Puts a search field over a row of month box, date box and clear button on a glass card, and
 * reports what the user does through the callbacks in Params. A date picked or cleared goes only
 * to onDateChanged, and the date box shows it once the caller hands it back through setDate. The
 * month box belongs to a hidden PeriodFilter, which turns a choice into a Period and takes one
 * back in setMonth. Both boxes fit their words to a narrow width: the date box while painting, the
 * month box each time it is resized.
 */
#include "glass_filter_bar.h"
#include "ui/theme.h"

#include "core/clock.h"
#include "ui/calendar_parts.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_dialog.h"
#include "ui/lists/list_period.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button comes back with no parent, so the caller has to place it. The side and tone
// properties are set before the role, so they are already there when the role is applied.
QToolButton *filterIconButton(MaterialIcon icon, const QColor &color, int iconSize, int side)
{
    auto *b = new QToolButton;
    b->setIcon(icon.toIcon(color, iconSize));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setFixedSize(side, side);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setProperty("side", side);
    b->setProperty("tone", QStringLiteral("inkSoft"));
    Theme::setStyleRole(b, QStringLiteral("round"));
    return b;
}

} // namespace

// ---- GlassDateField ----

GlassDateField::GlassDateField(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("glassDateField"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The cross is a child placed by hand in resizeEvent, with no layout. It takes its own clicks,
    // so pressing it does not also click the field, which would open the date picker.
    m_clear = filterIconButton(Icons::close, Glass::slate, 16, 32);
    m_clear->setParent(this);
    m_clear->setObjectName(QStringLiteral("glassDateClear"));
    m_clear->setToolTip(tr("Clear date"));
    m_clear->hide();
    connect(m_clear, &QToolButton::clicked, this, &GlassDateField::cleared);
}

// The text is shown as given, without being parsed as a date; an empty one brings back the hint
// and hides the cross. The words are painted by hand, so the accessible name has to be set here
// too, and update() is needed for the new text to appear.
void GlassDateField::setDate(const QString &date)
{
    m_date = date;
    m_clear->setVisible(!date.isEmpty());
    setAccessibleName(date.isEmpty() ? QStringLiteral("Select Date") : date);
    update();
}

void GlassDateField::resizeEvent(QResizeEvent *)
{
    // The cross stands 6 from the right edge and centred in height: in a field of 150 by 48 it
    // goes to (112, 8). textLayout leaves out the same 32 + 6, so the two must change together.
    m_clear->move(width() - m_clear->width() - 6, (height() - m_clear->height()) / 2);
}

// Tries four layouts in order and keeps the first whose room holds the text. With a date in a
// field 150 wide the text ends at 150 - 38 = 112: beside the mark it has 112 - 38 = 74, without
// the mark 112 - 12 = 100. paintEvent draws from this same result, so what is measured is what is
// shown.
GlassDateField::TextLayout GlassDateField::textLayout() const
{
    const bool set = !m_date.isEmpty();
    TextLayout layout;
    layout.text = set ? m_date : QStringLiteral("Select Date");
    const qreal right = width() - (set ? m_clear->width() + 6 : 12);
    const struct { bool mark; qreal size; } tries[] = {{true, 12}, {false, 12}, {false, 11}, {false, 10}};
    for (const auto &t : tries) {
        layout.mark = t.mark;
        layout.font = Glass::font(t.size, set ? QFont::DemiBold : QFont::Normal);
        const qreal x = t.mark ? 12 + 18 + 8 : 12;
        layout.room = QRectF(x, 0, right - x, height());
        if (QFontMetricsF(layout.font).horizontalAdvance(layout.text) <= layout.room.width())
            break;
    }
    return layout; // the last try elides what still does not fit
}

void GlassDateField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool set = !m_date.isEmpty();
    // Half a pixel in on each side keeps an outline 1 wide, which is drawn centred on the edge,
    // inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(Glass::withAlpha(Qt::white, 0.65));
    // Focus comes before the chosen date: a focused field has the thickest outline whether or not
    // it holds a date.
    if (hasFocus())
        p.setPen(QPen(Glass::accent, 1.8));
    else
        p.setPen(QPen(set ? Glass::accent : Glass::withAlpha(Glass::ink, 0.10), set ? 1.4 : 1));
    p.drawRoundedRect(r, 14, 14);
    const TextLayout layout = textLayout();
    if (layout.mark) {
        const QColor iconColor = set ? Glass::accent : Glass::withAlpha(Glass::slate, 0.5);
        Icons::calendarToday.paint(p, QRectF(12, (height() - 18) / 2.0, 18, 18), iconColor, 18);
    }
    const QFontMetricsF fm(layout.font);
    p.setFont(layout.font);
    p.setPen(set ? Glass::slate : Glass::withAlpha(Glass::slate, 0.6));
    // drawText takes a baseline here, so the text is centred by its ascent and descent: with 12
    // and 4 in a height of 48 the baseline is 24 + 4 = 28, and the text spans 16 to 32.
    p.drawText(QPointF(layout.room.left(), height() / 2.0 + (fm.ascent() - fm.descent()) / 2),
               fm.elidedText(layout.text, Qt::ElideRight, layout.room.width()));
}

// ---- GlassFilterBar ----

SearchField *GlassFilterBar::makeSearchField(QWidget *parent)
{
    // The glass decoration draws the icon and holds the clear button.
    SearchField::Look look;
    look.icon = {};
    look.clearIcon = {};
    return new SearchField(look, {}, parent);
}

// Params is copied, callbacks included, so whatever they capture has to live as long as the bar
// can call them.
GlassFilterBar::GlassFilterBar(const Params &params, QWidget *parent)
    : GlassCard({.child = nullptr, .padding = QMargins(12, 12, 12, 12), .radius = 22, .blur = 14, .fullWidth = true}, parent)
    , m_params(params)
{
    setObjectName(QStringLiteral("glassFilterBar"));
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 6, 0, 0); // room for the floating month label
    column->setSpacing(14);

    // Adding the field to the column makes it a child of the card's content, so one made by the
    // caller is deleted along with that content.
    m_search = params.controller ? params.controller : makeSearchField();
    m_search->setObjectName(QStringLiteral("glassFilterSearch"));
    m_searchClear = filterIconButton(Icons::close, Glass::withAlpha(Glass::slate, 0.5), 18, 32);
    m_searchClear->setObjectName(QStringLiteral("glassFilterSearchClear"));
    m_searchClear->setToolTip(tr("Clear search"));
    glassInputDecoration(m_search, QMargins(12, 12, 12, 12),
                         {.hint = QStringLiteral("Search by name..."), .icon = Icons::search, .suffix = m_searchClear});
    m_search->attachClearButton(m_searchClear);
    column->addWidget(m_search);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // The month is the list kit's period of a month in any year, in the glass look.
    PeriodFilterSetup period;
    period.card = false;
    period.yearPicker = false;
    period.allMonths = QStringLiteral("All Months");
    period.apply.clear();
    period.comboRole = QStringLiteral("glassMonth");
    period.monthName = QStringLiteral("glassFilterMonth");
    // Its month box stands in the bar's row, so the floating label has the room above it.
    m_period = new PeriodFilter(period, this);
    // Hidden but kept, since its applied signal and setPeriod still drive the month. The box
    // becomes a child of the content when the row joins the column, so it shows although this is
    // hidden.
    m_period->hide();
    m_month = m_period->monthBox();
    m_month->setView(new QListView);
    m_month->setFont(Glass::font(12));
    m_month->setFixedHeight(48);
    // It may narrow below "All Months" in a narrow window; its type shrinks then.
    m_month->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_month->setMinimumContentsLength(3);
    m_month->installEventFilter(this);
    m_month->setProperty("arrowInPadding", true); // the decoration's arrow
    Theme::setStyleRole(m_month, QStringLiteral("glassMonth"));
    m_month->setCursor(Qt::PointingHandCursor);
    auto *arrow = new GlassIconLabel(MaterialIcon(0xe5cf), Glass::withAlpha(Glass::slate, 0.7), 20);
    GlassInternal::attachDecoration(m_month, QMargins(12, 14, 12, 14),
                                    {.fontSize = 12, .isDense = true, .label = QStringLiteral("Month"), .suffix = arrow},
                                    true);
    connect(m_period, &PeriodFilter::applied, this, [this](const Period &chosen) {
        if (m_params.onMonthChanged)
            m_params.onMonthChanged(chosen.monthText(false));
    });
    // Equal stretch shares what the gaps and the clear button leave: a row 356 wide loses 8 + 4 +
    // 44, and each box gets 150 unless its minimum asks for more.
    row->addWidget(m_month, 1);
    row->addSpacing(8);

    m_date = new GlassDateField;
    connect(m_date, &GlassDateField::clicked, this, &GlassFilterBar::openDatePicker);
    connect(m_date, &GlassDateField::cleared, this, [this] {
        if (m_params.onDateChanged)
            m_params.onDateChanged(QString());
    });
    row->addWidget(m_date, 1);
    row->addSpacing(4);

    m_clearFilters = filterIconButton(Icons::filterAltOff, Glass::clearFilters, 22, 44);
    m_clearFilters->setObjectName(QStringLiteral("glassFilterClear"));
    m_clearFilters->setToolTip(QStringLiteral("Clear filters"));
    connect(m_clearFilters, &QToolButton::clicked, this, [this] {
        if (m_params.onClear)
            m_params.onClear();
    });
    row->addWidget(m_clearFilters);
    column->addLayout(row);
    setChild(content);

    // These come last because they reach into m_period and m_date, which must exist by then.
    setMonth(params.month);
    setDate(params.date);
}

// The style is asked for the room, so its own padding and arrow are taken into account. initFrom
// reads the box's present size, so the answer holds only until the next resize.
QRect GlassFilterBar::monthTextRoom() const
{
    QStyleOptionComboBox option;
    option.initFrom(m_month);
    option.editable = false;
    option.subControls = QStyle::SC_All;
    return m_month->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_month);
}

bool GlassFilterBar::eventFilter(QObject *watched, QEvent *event)
{
    // The box already has its new size when this event arrives, so the room measured is the new
    // one. The event is passed on and not swallowed.
    if (watched == m_month && event->type() == QEvent::Resize)
        fitMonthFont();
    return GlassCard::eventFilter(watched, event);
}

void GlassFilterBar::fitMonthFont()
{
    // The largest type (12 down to 10) in which every entry is whole.
    const int room = monthTextRoom().width();
    QFont font;
    // Tries 12, 11 and 10. If the widest entry takes 70, 64 and 58 in a room of 60, 10 is chosen;
    // if none fits, the loop still ends with 10.
    for (qreal size = 12; size >= 10; --size) {
        font = Glass::font(size);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (int i = 0; i < m_month->count(); ++i)
            widest = qMax(widest, metrics.horizontalAdvance(m_month->itemText(i)));
        if (widest <= room)
            break;
    }
    // This runs within the box's own resize, and a new font can lead to another one, so the font
    // is set only when it differs.
    if (font != m_month->font())
        m_month->setFont(font);
}

void GlassFilterBar::setMonth(const QString &month)
{
    m_params.month = month;
    m_period->setPeriod(Period::ofMonthInAnyYear(month.toInt())); // "" or an unknown month: all months
}

// Calls no callback, so the caller may use it from inside onDateChanged without going round in a
// loop.
void GlassFilterBar::setDate(const QString &date)
{
    m_params.date = date;
    m_date->setDate(date);
}

void GlassFilterBar::openDatePicker()
{
    const QDate today = Clock::now().toLocalTime().date();
    auto *calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("glassDatePickerCalendar"));
    calendar->setMinimumDate(earliestDate());
    calendar->setMaximumDate(today);
    calendar->setSelectedDate(today);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The dialog takes the window less 48 and its own 44 of padding: on a
    // narrow window the calendar shrinks to that, with smaller words, so
    // every day column and both arrows stay in sight.
    const int room = window()->width() - 48 - 44;
    // A window 380 wide leaves 288, so the words are 13 pixels high; one of 340 leaves 248, so
    // they are 12. From 392 up the calendar keeps its full minimum. qMax keeps the width from
    // going below zero in a tiny window.
    if (room < 300) {
        QFont small = calendar->font();
        small.setPixelSize(room < 260 ? 12 : 13);
        calendar->setFont(small);
        calendar->setMinimumSize(qMax(0, room), 240);
    } else {
        calendar->setMinimumSize(300, 280);
    }
    QTextCharFormat days;
    days.setForeground(Glass::ink);
    // QCalendarWidget paints weekends red by default; this gives them the ink colour.
    for (Qt::DayOfWeek d : {Qt::Saturday, Qt::Sunday})
        calendar->setWeekdayTextFormat(d, days);
    QTextCharFormat header;
    header.setForeground(Glass::withAlpha(Glass::slate, 0.6));
    header.setFontWeight(QFont::DemiBold);
    calendar->setHeaderTextFormat(header);
    if (auto *prev = CalendarParts::previousMonth(calendar))
        prev->setIcon(MaterialIcon(0xe5cb).toIcon(Glass::ink, 22));
    if (auto *next = CalendarParts::nextMonth(calendar))
        next->setIcon(MaterialIcon(0xe5cc).toIcon(Glass::ink, 22));
    Theme::setStyleRole(calendar, QStringLiteral("glassCalendar"));

    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("glassDatePickerCancel"));
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(Glass::font(14, QFont::DemiBold));
    Theme::setStyleRole(cancel, QStringLiteral("glassTextButton"));
    // onPressed does nothing because the dialog does not exist yet; the picking is connected to
    // clicked once it does.
    auto *ok = new GlassButton({.label = QStringLiteral("OK"), .onPressed = [] {}, .height = 40, .fontSize = 14});
    ok->setObjectName(QStringLiteral("glassDatePickerOk"));

    GlassDialog *dialog = openGlassDialog(this, QStringLiteral("Select Date"), calendar, {cancel, ok});
    dialog->setObjectName(QStringLiteral("glassDatePicker"));
    // Closing without a value is what the closed handler below takes as cancelled.
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(); });
    auto pick = [dialog, calendar] { dialog->done(calendar->selectedDate()); };
    connect(ok, &GlassButton::clicked, dialog, pick);
    // Activating a day, by double click or Return, picks it just as OK does.
    connect(calendar, &QCalendarWidget::activated, dialog, pick);
    QPointer<GlassFilterBar> self(this);
    // The bar is the context, so the connection ends with it. The date goes out in the form Params
    // asks for: 5 March 2024 as 2024-03-05.
    connect(dialog, &GlassDialog::closed, this, [self](const QVariant &value) {
        if (!self || !value.isValid() || !self->m_params.onDateChanged)
            return; // cancelled: nothing to report
        self->m_params.onDateChanged(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    });
}

#include "moc_glass_filter_bar.cpp"
