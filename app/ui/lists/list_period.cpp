/*
 * Holds a chosen stretch of days as a value and offers the widget a screen uses to pick one.
 * Period answers questions about its first and last day, its text and whether a day falls in it.
 * PeriodFilter builds chips or a drop-down, pickers and buttons from its setup, and period() turns
 * their state back into a Period. User choices run through choosePreset(), changed(), askRange()
 * or applyRange() to apply(), which emits applied; setPeriod() and resetPeriod() move the controls
 * without emitting. m_shown keeps the last period applied or set, so that picking the same entry
 * again loads nothing.
 */
#include "ui/lists/list_period.h"

#include "core/clock.h"
#include "ui/eliding_label.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/side_scroll_row.h"
#include "ui/site/site_kit.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

Period Period::all()
{
    return {};
}

// Year 0 stands for the month in whichever year; first(), last(), contains() and label() each test
// for it, so keep 0 free of other meanings.
Period Period::ofMonth(int year, int month)
{
    Period p;
    p.span = Span::Month;
    p.year = year;
    p.month = month;
    return p;
}

Period Period::ofMonthInAnyYear(int month)
{
    return ofMonth(0, month);
}

Period Period::ofYear(int year)
{
    Period p;
    p.span = Span::Year;
    p.year = year;
    return p;
}

Period Period::ofDay(QDate day)
{
    Period p;
    p.span = Span::Day;
    // Both ends hold the same day, so a Day goes through first(), last() and contains() exactly as
    // a Week or a Range does.
    p.from = p.to = day;
    return p;
}

Period Period::weekOf(QDate day)
{
    Period p;
    p.span = Span::Week;
    // QDate counts Monday as 1 and Sunday as 7. For a Wednesday (3) this adds 1 - 3 = -2 days and
    // lands on Monday; six days more give Sunday.
    p.from = day.addDays(1 - day.dayOfWeek());
    p.to = p.from.addDays(6);
    return p;
}

Period Period::monthOf(QDate day)
{
    return ofMonth(day.year(), day.month());
}

// The two days may come in either order: 20 May and 3 May give 3 May to 20 May. contains() relies
// on from not being after to.
Period Period::between(QDate from, QDate to)
{
    Period p;
    p.span = Span::Range;
    p.from = qMin(from, to);
    p.to = qMax(from, to);
    return p;
}

// Empty when no month is set; otherwise March gives "03" with twoDigits and "3" without.
QString Period::monthText(bool twoDigits) const
{
    if (month < 1)
        return {};
    return twoDigits ? QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) : QString::number(month);
}

QString Period::yearText() const
{
    return year > 0 ? QString::number(year) : QString();
}

// Gives an invalid date where the period has no first day: for All, and for a month without a
// year. Callers have to test isValid() before using it as a bound.
QDate Period::first() const
{
    switch (span) {
    case Span::All: return {};
    case Span::Month: return year > 0 ? QDate(year, month, 1) : QDate();
    case Span::Year: return QDate(year, 1, 1);
    case Span::Day:
    case Span::Week:
    case Span::Range: return from;
    }
    return {};
}

QDate Period::last() const
{
    switch (span) {
    case Span::All: return {};
    // Stepping a month on and a day back finds the month's length, leap years included: 1 February
    // 2024 becomes 1 March, then 29 February.
    case Span::Month: return year > 0 ? first().addMonths(1).addDays(-1) : QDate();
    case Span::Year: return QDate(year, 12, 31);
    case Span::Day:
    case Span::Week:
    case Span::Range: return to;
    }
    return {};
}

bool Period::contains(QDate day) const
{
    // Tested before the day's validity, so All takes in entries without a valid date, while the
    // other spans refuse them.
    if (span == Span::All)
        return true;
    if (!day.isValid())
        return false;
    // Month and Year compare the parts of the date, as they leave from and to unset; the last
    // line, with both ends included, serves Day, Week and Range.
    if (span == Span::Month)
        return day.month() == month && (year == 0 || day.year() == year);
    if (span == Span::Year)
        return day.year() == year;
    return day >= from && day <= to;
}

// Names are in English whatever the system's locale. All gives an empty text, so a caller that
// wants words for it must supply them.
QString Period::label(const QString &monthFormat) const
{
    const QLocale english(QLocale::English);
    const QString dayFormat = QStringLiteral("dd MMM yyyy");
    switch (span) {
    case Span::All: return {};
    // A month of whichever year has no first() to format, so it shows its name alone and
    // monthFormat is not used.
    case Span::Month: return year > 0 ? english.toString(first(), monthFormat) : english.standaloneMonthName(month);
    case Span::Year: return yearText();
    case Span::Day: return english.toString(from, dayFormat);
    case Span::Week:
    case Span::Range: return english.toString(from, dayFormat) + QStringLiteral(" – ") + english.toString(to, dayFormat);
    }
    return {};
}

// The preset counts too: "this month" picked by a chip and the same month picked by hand are
// different periods, even with the same days. changed() depends on this comparison to decide
// whether to load.
bool Period::operator==(const Period &o) const
{
    return span == o.span && month == o.month && year == o.year && from == o.from && to == o.to && preset == o.preset;
}

namespace {

// A picker with its caption above it, beside it, or none (the picker itself).
// Shows the entry of a value; the "all" entry (0) as the hint, when there is one.
void showChoice(QComboBox *box, int value, const QString &hint)
{
    // Index -1 makes the box show its placeholder text. Its currentData() is then an empty
    // QVariant, which toInt() reads as 0, so period() still sees "all". A value not in the list
    // falls back to the first entry, since findData() gives -1 and qMax lifts it to 0.
    if (value == 0 && !hint.isEmpty())
        box->setCurrentIndex(-1);
    else
        box->setCurrentIndex(qMax(0, box->findData(value)));
}

// Returns what the caller must place and later show or hide: the box itself without a caption,
// otherwise a new widget holding both. That is why the filter keeps m_monthPart and m_yearPart
// beside the boxes. The icon is drawn only when the caption stands beside the box.
QWidget *captioned(QWidget *box, const QString &caption, PeriodFilterSetup::Captions where, const QColor &ink = {},
                   MaterialIcon icon = {})
{
    if (where == PeriodFilterSetup::Captions::None)
        return box;
    auto *part = new QWidget;
    // The cast gives both branches of the choice one common pointer type; the two layout classes
    // have none without it.
    QBoxLayout *layout = where == PeriodFilterSetup::Captions::Beside ? static_cast<QBoxLayout *>(new QHBoxLayout(part))
                                                                      : new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(where == PeriodFilterSetup::Captions::Beside ? 8 : 4);
    const QColor words = ink.isValid() ? ink : Tokens::Forms::label;
    if (!icon.isNull() && where == PeriodFilterSetup::Captions::Beside) {
        auto *mark = new QLabel(part);
        mark->setObjectName(QStringLiteral("captionMark"));
        mark->setPixmap(Icons::pixmap(icon, words, 18, part->devicePixelRatioF()));
        layout->addWidget(mark);
        layout->setSpacing(6);
    }
    auto *label = new QLabel(caption, part);
    Theme::setText(label, Tokens::Type::label, words);
    layout->addWidget(label);
    layout->addWidget(box, 1);
    return part;
}

// A button filled in a colour of its own, its words white.
void filled(QPushButton *button, const QColor &fill)
{
    // An invalid QVariant removes the dynamic property, so the "primary" kind set on the Apply
    // button earlier no longer competes with the role set next.
    button->setProperty("kind", QVariant());
    Theme::setStyleRole(button, QStringLiteral("promptFilled"));
    Theme::setRoleColors(button, fill, fill.darker(110), fill, Qt::white);
    button->setMinimumHeight(38);
}

} // namespace

// The order matters: the range fields, the combo boxes and the date edits must exist before
// showStart() at the end sets them. Parts the setup does not ask for are not built and their
// pointers are tested later, so a new part needs the same test.
PeriodFilter::PeriodFilter(PeriodFilterSetup setup, QWidget *parent) : QWidget(parent), m_setup(std::move(setup))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = outer;
    if (m_setup.card) {
        auto *card = m_setup.title.isEmpty() ? new SectionCard(this) : new SectionCard({m_setup.title, {}, {}, m_setup.titleAccent}, this);
        outer->addWidget(card);
        column = card->body();
    }
    column->setSpacing(10);

    if (!m_setup.presets.isEmpty() && m_setup.presetDropDown) {
        // One drop-down of the presets (placed with the pickers below); the
        // group stays empty, so what chooses a chip chooses the entry.
        m_chips = new QButtonGroup(this);
        m_presetBox = new QComboBox;
        m_presetBox->setObjectName(m_setup.presetBoxName);
        for (const PeriodFilterSetup::Preset &preset : std::as_const(m_setup.presets))
            m_presetBox->addItem(preset.label, preset.key);
        // activated comes only from the user's own pick, not from setCurrentIndex(), so
        // choosePreset() can move the entry without coming back here. The choice applies at once
        // only when there is no Apply button.
        connect(m_presetBox, &QComboBox::activated, this, [this] {
            choosePreset(m_presetBox->currentData().toString(), m_setup.apply.isEmpty());
        });
    } else if (!m_setup.presets.isEmpty()) {
        // The chips wrap onto another row where the width is short of them.
        SideScrollRow *strip = m_setup.chipsScroll ? new SideScrollRow : nullptr;
        QWidget *chipRow = strip ? strip : new QWidget;
        chipRow->setObjectName(QStringLiteral("periodChips"));
        QLayout *chips = nullptr;
        if (strip) {
            strip->setDraggable();
            strip->row()->setSpacing(10);
            chips = strip->row();
        } else if (m_setup.chipsShareRow) {
            auto *row = new QHBoxLayout(chipRow);
            row->setSpacing(8);
            chips = row;
        } else {
            chips = new SiteKit::FlowLayout(chipRow, 10, 8);
        }
        chips->setContentsMargins(0, 0, 0, 0);
        // Each segment takes an equal share of the row, whatever its words.
        const auto place = [this, chips, strip](QWidget *w) {
            if (strip) {
                strip->addWidget(w);
            } else if (auto *row = qobject_cast<QHBoxLayout *>(chips)) {
                // With Ignored the width of the words no longer counts, so the equal stretch of 1
                // gives equal shares. fitChipWords() then shrinks the words that do not fit.
                w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
                row->addWidget(w, 1, Qt::AlignTop);
            } else {
                chips->addWidget(w);
            }
        };
        m_chips = new QButtonGroup(this);
        m_chips->setExclusive(true);
        for (const PeriodFilterSetup::Preset &preset : std::as_const(m_setup.presets)) {
            // A range the fields below apply has no chip.
            if (m_setup.rangeFields && preset.span == Period::Span::Range) {
                // The key is kept for applyRange(), which selects this preset in place of a chip.
                m_rangeKey = preset.key;
                continue;
            }
            if (m_setup.rangeDialog && !m_setup.rangeDialog->chip && preset.span == Period::Span::Range)
                continue;
            auto *chip = new QPushButton(preset.label);
            // choosePreset() and askRange() find a chip by this name, prefix plus key, so the name
            // must stay in this form.
            chip->setObjectName(m_setup.presetNamePrefix + preset.key);
            chip->setCheckable(true);
            chip->setCursor(Qt::PointingHandCursor);
            Theme::setStyleRole(chip, m_setup.chipRole);
            if (preset.icon != MaterialIcon()) {
                // The icon takes the label's colour: white on the chosen chip.
                const QColor ink = m_setup.chipRole == QLatin1String("navyPeriodChip") ? Tokens::Periods::navy : Tokens::Periods::ink;
                QIcon icon;
                icon.addPixmap(Icons::pixmap(preset.icon, ink, 16, devicePixelRatioF()), QIcon::Normal, QIcon::Off);
                // The On state is the checked chip, so the icon changes colour with the check and
                // needs no code of its own.
                icon.addPixmap(Icons::pixmap(preset.icon, Qt::white, 16, devicePixelRatioF()), QIcon::Normal, QIcon::On);
                chip->setIcon(icon);
                chip->setIconSize(QSize(16, 16));
            }
            m_chips->addButton(chip);
            // This chip opens a dialog instead of choosing its preset. It shares a holder with the
            // label of the chosen days, and the holder takes the chip's place in the row.
            if (m_setup.rangeDialog && preset.span == Period::Span::Range) {
                auto *holder = new QWidget;
                auto *stack = new QVBoxLayout(holder);
                stack->setContentsMargins(0, 0, 0, 0);
                stack->setSpacing(2);
                stack->addWidget(chip);
                // The days whole under a segment narrower than them: drawn smaller.
                m_rangeDays = new FittedLabel(8);
                m_rangeDays->setObjectName(m_setup.presetNamePrefix + preset.key + QStringLiteral("_days"));
                m_rangeDays->setAlignment(Qt::AlignCenter);
                Theme::setText(m_rangeDays, Tokens::Type::small, Tokens::mutedText);
                m_rangeDays->hide();
                stack->addWidget(m_rangeDays);
                // place() frees only the holder's width. Without this the chip's own minimum width
                // would still push the holder beyond its equal share.
                if (m_setup.chipsShareRow)
                    chip->setSizePolicy(QSizePolicy::Ignored, chip->sizePolicy().verticalPolicy());
                place(holder);
                connect(chip, &QPushButton::clicked, this, [this, key = preset.key] { askRange(key); });
                continue;
            }
            place(chip);
            connect(chip, &QPushButton::clicked, this, [this, key = preset.key] { choosePreset(key, m_setup.apply.isEmpty()); });
        }
        column->addWidget(chipRow);
    }

    if (m_setup.rangeFields) {
        const PeriodFilterSetup::RangeFields &words = *m_setup.rangeFields;
        auto *caption = new QLabel(words.caption);
        Theme::setText(caption, Tokens::Type::label, Tokens::Forms::label);
        column->addWidget(caption);
        auto *row = new QBoxLayout(QBoxLayout::LeftToRight);
        // Kept because resizeEvent() turns this row into a column when the widget is narrow.
        m_rangeRow = row;
        row->setSpacing(12);
        const QDate today = this->today();
        // Each tuple carries the address of the member to fill, so one pass builds both fields
        // alike.
        for (auto [field, label, name] : {std::tuple{&m_rangeFrom, words.from, QStringLiteral("rangeFrom")},
                                          std::tuple{&m_rangeTo, words.to, QStringLiteral("rangeTo")}}) {
            *field = new PickerField(FormField::Kind::Date, name, label);
            (*field)->setObjectName(name);
            (*field)->setRange(words.first, today);
            (*field)->setOpensOnToday(true); // not on the day chosen before
            // A click anywhere on the field opens its calendar.
            (*field)->setLook(PickerField::Look::MarkLast);
            row->addWidget(*field, 1);
        }
        m_rangeApply = new QPushButton(words.apply);
        m_rangeApply->setObjectName(QStringLiteral("applyRange"));
        m_rangeApply->setProperty("kind", "primary");
        m_rangeApply->setCursor(Qt::PointingHandCursor);
        row->addWidget(m_rangeApply, 0, Qt::AlignBottom);
        column->addLayout(row);
        connect(m_rangeApply, &QPushButton::clicked, this, &PeriodFilter::applyRange);
    }

    // The pickers, the screen's rows and the buttons, in the fields' look.
    auto *controls = new QVBoxLayout;
    controls->setSpacing(10);
    const bool fieldLook = m_setup.comboRole.isEmpty();
    // Gives back the widget to put in the layout, which may be a wrapper with the arrow rather
    // than the box. The members go on pointing at the box.
    const auto decorated = [&](QComboBox *box) -> QWidget * {
        if (!fieldLook) {
            Theme::setStyleRole(box, m_setup.comboRole);
            return box;
        }
        // This style property makes Qt open the entries as a list under the box instead of a menu
        // laid over it.
        if (m_setup.listPopups)
            box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        return withDropArrow(box, Tokens::Forms::icon);
    };
    if (m_presetBox)
        controls->addWidget(decorated(m_presetBox));
    const QDate today = this->today();
    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(12);
    if (m_setup.pickers == PeriodFilterSetup::Pickers::MonthYear) {
        const QLocale english(QLocale::English);
        m_month = new QComboBox;
        m_month->setObjectName(m_setup.monthName);
        if (!m_setup.allMonths.isEmpty())
            m_month->addItem(m_setup.allMonths, 0);
        m_month->setPlaceholderText(m_setup.allMonthsHint);
        for (int m = 1; m <= 12; ++m)
            m_month->addItem(english.standaloneMonthName(m, m_setup.shortMonths ? QLocale::ShortFormat : QLocale::LongFormat), m);
        m_monthPart = captioned(decorated(m_month), m_setup.monthCaption, m_setup.captions, m_setup.captionInk, m_setup.captionIcon);
        pickers->addWidget(m_monthPart, m_setup.monthStretch);
        if (m_setup.yearPicker) {
            m_year = new QComboBox;
            m_year->setObjectName(m_setup.yearName);
            // A fixed first year wins over a count of years. With today in 2024 and years 5 the
            // last entry is 2024 - 5 + 1 = 2020, so the list holds 2024 down to 2020;
            // nextYearFirst puts 2025 on top.
            const int last = m_setup.firstYear > 0 ? m_setup.firstYear : today.year() - m_setup.years + 1;
            if (!m_setup.allYears.isEmpty())
                m_year->addItem(m_setup.allYears, 0);
            m_year->setPlaceholderText(m_setup.allYearsHint);
            for (int y = today.year() + (m_setup.nextYearFirst ? 1 : 0); y >= last; --y)
                m_year->addItem(QString::number(y), y);
            m_yearPart = captioned(decorated(m_year), m_setup.yearCaption, m_setup.captions, m_setup.captionInk,
                                   m_setup.yearCaptionIcon.isNull() ? m_setup.captionIcon : m_setup.yearCaptionIcon);
            pickers->addWidget(m_yearPart, m_setup.yearStretch);
        }
        // m_year stays null when the setup has no year picker, hence the test. Picking the "all"
        // entry goes through showChoice() once more, so that the box shows the hint in place of
        // the entry.
        for (auto [box, hint] : {std::pair{m_month, m_setup.allMonthsHint}, std::pair{m_year, m_setup.allYearsHint}})
            if (box)
                connect(box, &QComboBox::activated, this, [this, box, hint] {
                    showChoice(box, box->currentData().toInt(), hint);
                    changed();
                });
    }
    // Built for a Range preset even when a dialog or the range fields ask for the days: m_from and
    // m_to then hold the chosen range out of sight, and period() reads it from there.
    const bool range = m_setup.pickers == PeriodFilterSetup::Pickers::Range
                       || std::any_of(m_setup.presets.cbegin(), m_setup.presets.cend(),
                                      [](const auto &p) { return p.span == Period::Span::Range; });
    if (range) {
        m_rangePart = new QWidget;
        auto *row = new QHBoxLayout(m_rangePart);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        if (m_setup.rangeDays) {
            for (auto [field, caption, name] : {std::tuple{&m_fromDay, m_setup.fromCaption, m_setup.fromName},
                                                std::tuple{&m_toDay, m_setup.toCaption, m_setup.toName}}) {
                *field = new PickerField(FormField::Kind::Date, name, caption);
                (*field)->setObjectName(name);
                (*field)->setLook(PickerField::Look::MarkLast);
                (*field)->setRange(m_setup.rangeDays->first, today);
                row->addWidget(*field, 1);
            }
            // To offers no day before From.
            connect(m_fromDay, &FormField::edited, this, [this](const QString &day) {
                const QDate from = QDate::fromString(day, Qt::ISODate);
                m_toDay->setRange(from.isValid() ? from : m_setup.rangeDays->first, this->today());
            });
        }
        for (auto [edit, caption, name] : {std::tuple{&m_from, m_setup.fromCaption, m_setup.fromName},
                                           std::tuple{&m_to, m_setup.toCaption, m_setup.toName}}) {
            // With rangeDays the picker fields stand in for the date edits, so m_from and m_to
            // stay null; period() tests m_fromDay to know which pair to read.
            if (m_setup.rangeDays)
                break;
            *edit = new QDateEdit(today);
            (*edit)->setObjectName(name);
            (*edit)->setCalendarPopup(true);
            (*edit)->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
            (*edit)->setMaximumDate(today.addYears(1));
            // dateChanged also fires when code sets the date. Each place that sets both days
            // therefore blocks the signals of the two edits, or a half-set range would be applied
            // in between.
            connect(*edit, &QDateEdit::dateChanged, this, &PeriodFilter::changed);
            row->addWidget(captioned(*edit, caption, m_setup.captions == PeriodFilterSetup::Captions::None
                                                         ? PeriodFilterSetup::Captions::Above
                                                         : m_setup.captions),
                           1);
        }
        pickers->addWidget(m_rangePart, 1);
    }
    controls->addLayout(pickers);
    // Empty until addRow() is called; it keeps a place between the pickers and the buttons for the
    // screen's own rows.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(10);
    controls->addLayout(m_rows);
    if (!m_setup.apply.isEmpty()) {
        auto *buttons = new QHBoxLayout;
        m_apply = new QPushButton(m_setup.apply);
        m_apply->setObjectName(m_setup.applyName);
        m_apply->setProperty("kind", "primary");
        m_apply->setCursor(Qt::PointingHandCursor);
        if (!m_setup.applyIcon.isNull())
            m_apply->setIcon(Icons::icon(m_setup.applyIcon, Qt::white, 18));
        if (m_setup.applyFill.isValid())
            filled(m_apply, m_setup.applyFill);
        connect(m_apply, &QPushButton::clicked, this, &PeriodFilter::apply);
        buttons->addWidget(m_apply, 1);
        if (!m_setup.reset.isEmpty()) {
            m_reset = new QPushButton(m_setup.reset);
            m_reset->setObjectName(m_setup.resetName);
            m_reset->setCursor(Qt::PointingHandCursor);
            Theme::setStyleRole(m_reset, QStringLiteral("clearForm"));
            if (!m_setup.resetIcon.isNull())
                m_reset->setIcon(Icons::icon(m_setup.resetIcon, m_setup.resetFill.isValid() ? Qt::white : Tokens::primary, 18));
            if (m_setup.resetFill.isValid())
                filled(m_reset, m_setup.resetFill);
            // The signal goes out between the reset and the apply, so a directly connected screen
            // can put its own rows back before applied tells it to load.
            connect(m_reset, &QPushButton::clicked, this, [this] {
                resetPeriod();
                emit resetPressed();
                apply();
            });
            buttons->addWidget(m_reset, 1);
        }
        controls->addLayout(buttons);
    }
    if (fieldLook && m_setup.card)
        column->addWidget(withFieldLook(controls));
    else
        column->addLayout(controls);
    // Comes last because it touches the controls built above. It emits nothing, so a screen reads
    // period() for its first load.
    showStart(false);
}

// Gives the chips that share a row one common font size, the largest from the starting size down
// to 9 pixels at which each text fits. At 9 it stops, even if a text is still too wide.
void PeriodFilter::fitChipWords()
{
    if (!m_setup.chipsShareRow || !m_chips || m_chips->buttons().isEmpty())
        return;
    const QList<QAbstractButton *> chips = m_chips->buttons();
    QFont font = chips.first()->font();
    // The starting size is taken once and kept. Each run begins from it again, so chips shrunk
    // from 14 to 12 pixels grow back when the row widens; starting from the current font could
    // only shrink them.
    if (m_chipPixels <= 0) // sized in points by the program's own font: its pixels now
        m_chipPixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    if (m_chipPixels <= 0)
        return;
    // The room inside a share: the style's contents less the mark's.
    const auto fits = [&](const QFont &f) {
        const QFontMetrics metrics(f);
        for (const QAbstractButton *chip : chips) {
            QStyleOptionButton option;
            option.initFrom(chip);
            const int mark = chip->icon().isNull() ? 0 : chip->iconSize().width() + 4;
            // The style knows its own padding and border, so it is asked for the content width.
            // The icon and a gap of 4 come off it: 16 + 4 = 20 pixels for the chips' icons.
            const int room = chip->style()->subElementRect(QStyle::SE_PushButtonContents, &option, chip).width() - mark;
            if (metrics.size(Qt::TextShowMnemonic, chip->text()).width() > room)
                return false;
        }
        return true;
    };
    int px = m_chipPixels;
    font.setPixelSize(px);
    while (px > 9 && !fits(font))
        font.setPixelSize(--px);
    for (QAbstractButton *chip : chips)
        if (QFontInfo(chip->font()).pixelSize() != px)
            chip->setFont(font);
}

void PeriodFilter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitChipWords();
    // m_rangeRow exists only with range fields, so this also guards the read of rangeFields below.
    if (!m_rangeRow)
        return;
    // Stacked, the button takes the whole width.
    const bool row = width() >= m_setup.rangeFields->rowFrom;
    const QBoxLayout::Direction direction = row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Crossing the width limit is rare among resizes; leaving here keeps the others from laying
    // the row out again.
    if (m_rangeRow->direction() == direction)
        return;
    m_rangeRow->setDirection(direction);
    m_rangeRow->setAlignment(m_rangeApply, row ? Qt::AlignBottom : Qt::Alignment());
}

QDate PeriodFilter::today() const
{
    return Clock::now().date();
}

// Works out the period from the controls as they stand, whether applied yet or not. The kind of
// pickers gives the span when no preset is chosen, and a chosen preset's span replaces it. Day,
// Week and a Year without a picked year follow today().
Period PeriodFilter::period() const
{
    Period::Span span = Period::Span::Month;
    if (m_setup.pickers == PeriodFilterSetup::Pickers::Range)
        span = Period::Span::Range;
    else if (m_setup.pickers == PeriodFilterSetup::Pickers::None)
        span = Period::Span::All;
    for (const PeriodFilterSetup::Preset &preset : m_setup.presets)
        if (preset.key == m_preset)
            span = preset.span;
    const int month = m_month ? m_month->currentData().toInt() : 0;
    const int year = m_year ? m_year->currentData().toInt() : 0;
    Period p;
    switch (span) {
    case Period::Span::All: break;
    // An "all" entry counts as 0. March with year 0 is March of whichever year, month 0 with 2024
    // is the whole of 2024, and 0 in both is All.
    case Period::Span::Month: p = month > 0 ? Period::ofMonth(year, month) : (year > 0 ? Period::ofYear(year) : Period::all()); break;
    case Period::Span::Year: p = Period::ofYear(year > 0 ? year : today().year()); break;
    case Period::Span::Day: p = Period::ofDay(today()); break;
    case Period::Span::Week: p = Period::weekOf(today()); break;
    case Period::Span::Range:
        if (m_fromDay) {
            // As picked: a day not picked stays unset.
            p.span = Period::Span::Range;
            p.from = QDate::fromString(m_fromDay->value(), Qt::ISODate);
            p.to = QDate::fromString(m_toDay->value(), Qt::ISODate);
        } else {
            p = Period::between(m_from->date(), m_to->date());
        }
        break;
    }
    p.preset = m_preset;
    return p;
}

// Puts a period on the controls without emitting applied. The preset goes first, because choosing
// one that is not a range clears the picked days, which would undo values set before it.
void PeriodFilter::setPeriod(const Period &period)
{
    if (!period.preset.isEmpty() && m_chips)
        choosePreset(period.preset, false);
    if (m_month)
        showChoice(m_month, period.month, m_setup.allMonthsHint);
    if (m_year && period.year > 0) {
        // A year outside the list, say an older one kept from before, is added at the end so that
        // it can be shown rather than replaced by another.
        if (m_year->findData(period.year) < 0)
            m_year->addItem(QString::number(period.year), period.year);
        m_year->setCurrentIndex(m_year->findData(period.year));
    } else if (m_year && !m_setup.allYears.isEmpty()) {
        showChoice(m_year, 0, m_setup.allYearsHint);
    }
    if (m_fromDay && spanOf(period.preset) == Period::Span::Range) {
        m_fromDay->setValue(period.from.isValid() ? FormText::date(period.from) : QString());
        m_toDay->setValue(period.to.isValid() ? FormText::date(period.to) : QString());
        m_toDay->setRange(period.from.isValid() ? period.from : m_setup.rangeDays->first, today());
    }
    if (m_from && period.from.isValid()) {
        // Both edits are silenced together, so that changed() never sees the new first day with
        // the old last day.
        const QSignalBlocker a(m_from), b(m_to);
        m_from->setDate(period.from);
        m_to->setDate(period.to);
    }
    // Read back from the controls instead of copying the argument, so the next comparison in
    // changed() is between two periods made the same way.
    m_shown = this->period();
}

void PeriodFilter::resetPeriod()
{
    showStart(m_setup.resetClears);
}

// The first choice, or with `everything` the "all" entries.
void PeriodFilter::showStart(bool everything)
{
    const QDate today = this->today();
    // m_chips is made only when there are presets, so first() has an element to give.
    if (m_chips)
        choosePreset(m_setup.firstPreset.isEmpty() ? m_setup.presets.first().key : m_setup.firstPreset, false);
    // The "all months" entry is the opening choice only if Reset does not clear. With resetClears
    // the filter opens on the current month, and Reset then leads to "all".
    const bool allMonthsFirst = !m_setup.allMonths.isEmpty() && !m_setup.resetClears;
    if (m_month)
        showChoice(m_month, everything || allMonthsFirst ? 0 : today.month(), m_setup.allMonthsHint);
    if (m_year)
        showChoice(m_year, everything ? 0 : today.year(), m_setup.allYearsHint);
    clearDays();
    if (m_from) {
        const QSignalBlocker a(m_from), b(m_to);
        // From the first of the month to today: on the 17th it goes 1 - 17 = -16 days back, to the
        // 1st.
        m_from->setDate(today.addDays(1 - today.day()));
        m_to->setDate(today);
    }
    m_shown = period();
}

void PeriodFilter::apply()
{
    // Stored before the signal, so a listener that moves a picker is compared with the period now
    // being applied.
    m_shown = period();
    emit applied(*m_shown);
}

void PeriodFilter::addRow(QWidget *row)
{
    m_rows->addWidget(row);
}

// Holds only the buttons that were built, so the list is empty when the filter has no Apply
// button.
QList<QWidget *> PeriodFilter::busyControls() const
{
    QList<QWidget *> out;
    for (QWidget *w : {static_cast<QWidget *>(m_apply), static_cast<QWidget *>(m_reset)})
        if (w)
            out << w;
    return out;
}

// The one place that changes m_preset; it needs m_chips, which exists in the drop-down form too,
// though empty. setChecked() does not emit clicked, so the chips do not call back here.
void PeriodFilter::choosePreset(const QString &key, bool applyNow)
{
    // A preset without a chip (a range of the range fields) leaves none chosen.
    m_chips->setExclusive(false);
    for (QAbstractButton *chip : m_chips->buttons())
        chip->setChecked(chip->objectName() == m_setup.presetNamePrefix + key);
    m_chips->setExclusive(true);
    if (m_presetBox) {
        const QSignalBlocker quiet(m_presetBox);
        m_presetBox->setCurrentIndex(m_presetBox->findData(key));
    }
    // Compared before m_preset changes, while showPickers() and apply() need the new key and so
    // come after. The chosen chip pressed again loads only with sameChipReloads.
    const bool same = key == m_preset;
    m_preset = key;
    // Leaving a range forgets its picked days, so coming back to it starts with both unset.
    if (spanOf(key) != Period::Span::Range)
        clearDays();
    showPickers();
    if (applyNow && (!same || m_setup.sameChipReloads))
        apply();
}

// An unknown or empty key counts as All.
Period::Span PeriodFilter::spanOf(const QString &key) const
{
    for (const PeriodFilterSetup::Preset &preset : m_setup.presets)
        if (preset.key == key)
            return preset.span;
    return Period::Span::All;
}

void PeriodFilter::clearDays()
{
    if (!m_fromDay)
        return;
    m_fromDay->setValue(QString());
    m_toDay->setValue(QString());
    // With From emptied, To must not keep the limit that the old From had set.
    m_toDay->setRange(m_setup.rangeDays->first, today());
}

// Shows only the pickers the chosen preset uses; a Month needs the year as well. Without presets
// nothing is hidden, since the pickers are then the whole choice.
void PeriodFilter::showPickers()
{
    if (!m_chips)
        return;
    const Period::Span span = spanOf(m_preset);
    if (m_monthPart)
        m_monthPart->setVisible(span == Period::Span::Month);
    if (m_yearPart)
        m_yearPart->setVisible(span == Period::Span::Month || span == Period::Span::Year);
    if (m_rangePart)
        m_rangePart->setVisible(span == Period::Span::Range && !m_setup.rangeDialog && !m_setup.rangeFields);
}

// Asks for the range in a dialog and returns at once; the answer arrives later through accepted.
// Cancelling leaves the preset, the days and the list as they were.
void PeriodFilter::askRange(const QString &key)
{
    // The chip shows checked only once a range is confirmed.
    const QString former = m_preset;
    // The click has already checked this chip. Checking the former one again makes the exclusive
    // group release it.
    for (QAbstractButton *chip : m_chips->buttons())
        chip->setChecked(chip->objectName() == m_setup.presetNamePrefix + former);
    if (m_rangeDialog)
        return;
    const PeriodFilterSetup::RangeDialog &words = *m_setup.rangeDialog;
    const QDate today = this->today();
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("rangeDialog"));
    dialog->setWindowTitle(words.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(380);
    // A rimmed panel: the dialog stands out from the page even where no
    // window frame is drawn round it.
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("rangePanel"));
    panel->setStyleSheet(QStringLiteral("QFrame#rangePanel { background: white; border: 1px solid %1; }")
                             .arg(Tokens::Forms::icon.name()));
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    auto *heading = new QLabel(words.title);
    Theme::setText(heading, Tokens::Type::subtitle, Tokens::text);
    column->addWidget(heading);
    auto *row = new QHBoxLayout;
    // Whole years round today: in 2024, with 2 back and 1 ahead, the days run from 1 January 2022
    // to 31 December 2025.
    const QDate first(today.year() - words.yearsBack, 1, 1), last(today.year() + words.yearsAhead, 12, 31);
    // On the chosen range, else this month so far.
    const QDate from = m_rangeChosen ? m_from->date() : today.addDays(1 - today.day());
    const QDate to = m_rangeChosen ? m_to->date() : today;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(words.cancel);
    cancel->setObjectName(QStringLiteral("rangeCancel"));
    auto *confirm = new QPushButton(words.confirm);
    confirm->setObjectName(QStringLiteral("rangeApply"));
    confirm->setProperty("kind", "primary");
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    if (!words.preselected) {
        // No range to start from: two empty days, Apply once both are set
        // and the last is not before the first.
        PickerField *fields[2];
        for (int i = 0; i < 2; ++i) {
            auto *f = new PickerField(FormField::Kind::Date, i == 0 ? QStringLiteral("from") : QStringLiteral("to"), QString());
            f->setObjectName(i == 0 ? QStringLiteral("rangeFrom") : QStringLiteral("rangeTo"));
            f->setRange(first, last);
            f->setOpenOn(today);
            f->lineEdit()->setPlaceholderText(QStringLiteral("Not selected"));
            f->setDisplay([](const QString &held) {
                const QDate day = QDate::fromString(held, Qt::ISODate);
                return day.isValid() ? QLocale(QLocale::English).toString(day, QStringLiteral("dd MMM yyyy")) : held;
            });
            row->addWidget(captioned(f, i == 0 ? m_setup.fromCaption : m_setup.toCaption, PeriodFilterSetup::Captions::Above), 1);
            fields[i] = f;
        }
        PickerField *fromField = fields[0], *toField = fields[1];
        // Copies the two pointers, as the array is gone once this method returns while the dialog
        // is still open.
        const auto days = [fromField, toField] {
            return std::pair{QDate::fromString(fromField->value(), Qt::ISODate), QDate::fromString(toField->value(), Qt::ISODate)};
        };
        const auto check = [confirm, days] {
            const auto [a, b] = days();
            confirm->setEnabled(a.isValid() && b.isValid() && a <= b);
        };
        connect(fromField, &FormField::edited, dialog, check);
        connect(toField, &FormField::edited, dialog, check);
        // Run once by hand, because no edit has happened yet and Apply must start disabled.
        check();
        column->addLayout(row);
        column->addLayout(buttons);
        connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
        connect(dialog, &QDialog::accepted, this, [this, key, days] {
            const auto [a, b] = days();
            {
                // The days go into m_from and m_to first, because showRangeDays() and the period()
                // inside apply() read them there. choosePreset() is told not to apply, so the
                // range loads once and not twice.
                const QSignalBlocker sa(m_from), sb(m_to);
                m_from->setDate(a);
                m_to->setDate(b);
            }
            m_rangeChosen = true;
            showRangeDays();
            choosePreset(key, false);
            apply();
        });
        m_rangeDialog = dialog;
        dialog->open();
        return;
    }
    QDateEdit *edits[2];
    for (int i = 0; i < 2; ++i) {
        auto *e = new QDateEdit;
        e->setObjectName(i == 0 ? QStringLiteral("rangeFrom") : QStringLiteral("rangeTo"));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
        e->setDateRange(first, last);
        e->setDate(i == 0 ? from : to);
        row->addWidget(captioned(e, i == 0 ? m_setup.fromCaption : m_setup.toCaption, PeriodFilterSetup::Captions::Above), 1);
        edits[i] = e;
    }
    // The last day is never before the first.
    QDateEdit *fromEdit = edits[0], *toEdit = edits[1];
    // The date edit moves its own date up to a new minimum: with To on 10 May, setting From to 20
    // May puts To on 20 May as well.
    toEdit->setMinimumDate(fromEdit->date());
    connect(fromEdit, &QDateEdit::dateChanged, toEdit, [toEdit](QDate d) { toEdit->setMinimumDate(d); });
    column->addLayout(row);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    connect(dialog, &QDialog::accepted, this, [this, key, fromEdit, toEdit] {
        {
            const QSignalBlocker a(m_from), b(m_to);
            m_from->setDate(fromEdit->date());
            m_to->setDate(toEdit->date());
        }
        m_rangeChosen = true;
        showRangeDays();
        choosePreset(key, false);
        apply(); // a changed range loads even when the chip was chosen already
    });
    m_rangeDialog = dialog;
    dialog->open();
}

// Takes the range only when both days are set; otherwise it emits refused with the setup's message
// and leaves the current period alone. Days in reverse order are accepted, since period() sorts
// them through Period::between().
void PeriodFilter::applyRange()
{
    const QDate from = QDate::fromString(m_rangeFrom ? m_rangeFrom->value() : QString(), Qt::ISODate);
    const QDate to = QDate::fromString(m_rangeTo ? m_rangeTo->value() : QString(), Qt::ISODate);
    if (!from.isValid() || !to.isValid()) {
        emit refused(m_setup.rangeFields ? m_setup.rangeFields->missing : QString());
        return;
    }
    {
        const QSignalBlocker a(m_from), b(m_to);
        m_from->setDate(from);
        m_to->setDate(to);
    }
    // No chip bears this key, so the chips all end up unchecked while the range applies.
    choosePreset(m_rangeKey, false);
    apply(); // a changed range loads even when it applied already
}

void PeriodFilter::showRangeDays()
{
    // The label exists only under a range chip that opens the dialog; other setups have no place
    // for the days.
    if (!m_rangeDays)
        return;
    const QString f = m_setup.rangeDialog->chipDays;
    m_rangeDays->setFullText(m_from->date().toString(f) + QLatin1Char('-') + m_to->date().toString(f));
    m_rangeDays->setVisible(m_rangeChosen);
}

// Answers the pickers. With an Apply button it does nothing, and m_shown goes on holding the last
// applied period until the button is pressed.
void PeriodFilter::changed()
{
    // Without an Apply button a change is the choice; the entry already
    // chosen, picked again, changes nothing.
    if (m_setup.apply.isEmpty() && (!m_shown || *m_shown != period()))
        apply();
}

#include "moc_list_period.cpp"
