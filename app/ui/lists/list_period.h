#pragma once
#include <QDialog>
#include <QPointer>
#include "ui/icons.h"
#include "ui/tokens.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QDialog;
class QLabel;
class QDateEdit;
class QGridLayout;
class QPushButton;
class QVBoxLayout;
class PickerField;
class FittedLabel;
class QBoxLayout;

// The span of time a list shows, as its query carries it: every record, a
// month (of one year, or of any year), a year, a day, a week or a range of
// days. `preset` names the choice it came from ("today", "week", ...).
struct Period
{
    enum class Span { All, Day, Week, Month, Year, Range };
    Span span = Span::All;
    int month = 0;  // Month: 1 to 12
    int year = 0;   // Month and Year; 0 for a month of any year
    QDate from, to; // Day, Week and Range: the first and last day
    QString preset;

    static Period all();
    static Period ofMonth(int year, int month);
    static Period ofMonthInAnyYear(int month);
    static Period ofYear(int year);
    static Period ofDay(QDate day);
    // The week (Monday to Sunday) that holds the day.
    static Period weekOf(QDate day);
    // The month that holds the day.
    static Period monthOf(QDate day);
    static Period between(QDate from, QDate to);

    // The month as two digits ("03"), or as its number ("3").
    QString monthText(bool twoDigits = true) const;
    QString yearText() const;
    // The first and last day covered; invalid when unbounded.
    QDate first() const;
    QDate last() const;
    bool contains(QDate day) const;
    // A short name: "Mar 2025", "March", "2025", "07 Mar 2025", "07 Mar 2025 – 12 Mar 2025";
    // `monthFormat` says how a month of a year reads.
    QString label(const QString &monthFormat = QStringLiteral("MMM yyyy")) const;
    bool operator==(const Period &other) const;
    bool operator!=(const Period &other) const { return !(*this == other); }
};

// What a period filter offers and how it looks and reads. The defaults are
// a month and a year of the last six years, applied by a button.
struct PeriodFilterSetup
{
    // A chip above the pickers; its span says which pickers it shows:
    // Month both, Year the year, Range the two days, the others none.
    struct Preset
    {
        QString key;
        QString label;
        Period::Span span = Period::Span::Month;
        // Before the label, in the label's colour (none: no icon).
        MaterialIcon icon = {};
    };
    QList<Preset> presets;
    QString firstPreset; // the chip chosen at first (and by Reset); empty: the first
    QString presetNamePrefix = QStringLiteral("period_");
    // "periodChip": indigo; "navyPeriodChip": navy filled when chosen, else
    // a navy outline on translucent white.
    QString chipRole = QStringLiteral("periodChip");
    // The chips as one row of equal segments across the width ("segmentPeriodChip":
    // navy filled when chosen, else light with a grey edge), never wrapping.
    bool chipsShareRow = false;
    // The chips in one row, each as wide as its words, that scrolls sideways
    // (wheel or drag) where the width is short of them, never wrapping.
    bool chipsScroll = false;
    // The presets in one drop-down (named `presetBoxName`) in place of chips.
    bool presetDropDown = false;
    QString presetBoxName = QStringLiteral("periodChoice");

    enum class Pickers { MonthYear, Range, None };
    Pickers pickers = Pickers::MonthYear;
    bool yearPicker = true;      // a month of any year without it
    QString allMonths;           // a first month entry meaning every month; empty: none
    QString allYears;            // a first year entry meaning every year; empty: none
    // Shown in a picker while its "all" entry is chosen, in place of the
    // entry's text (a hint to choose); empty: the entry's text.
    QString allMonthsHint, allYearsHint;
    bool shortMonths = false;    // "Jan" to "Dec" in place of the full names
    // The pickers start at this month and year even with "all" entries, and
    // Reset chooses the "all" entries (every month of every year).
    bool resetClears = false;
    int firstYear = 0;           // years from this one to the first year offered
    int years = 6;               // or this many, when firstYear is 0
    bool nextYearFirst = false;  // next year leads the list, before those

    enum class Captions { None, Above, Beside };
    Captions captions = Captions::None;
    QString monthCaption = QStringLiteral("Month");
    QString yearCaption = QStringLiteral("Year");
    QString fromCaption = QStringLiteral("From");
    QString toCaption = QStringLiteral("To");
    int monthStretch = 1, yearStretch = 1;
    QColor captionInk; // invalid: the fields' label ink
    MaterialIcon captionIcon; // before each caption, in its ink (none: none)
    MaterialIcon yearCaptionIcon; // the year's where it has its own (none: `captionIcon`)
    // The drop-downs open as a list under themselves, in the fields' look
    // (white, rimmed, rows padded), not over themselves as a menu.
    bool listPopups = false;

    // Apply, and Reset when it has a text. Without an apply text each change
    // applies at once.
    QString apply = QStringLiteral("Apply Filters");
    MaterialIcon applyIcon;
    QString reset;
    MaterialIcon resetIcon; // in the outlined button's blue
    // Apply and Reset filled in these colours, their words and icons white
    // (invalid: the primary button and the outlined one).
    QColor applyFill, resetFill;

    // A white section card around it (with its title when given), the
    // pickers in the form fields' look; or bare, inside the screen's own card.
    bool card = true;
    QString title;
    Tokens::Accent titleAccent = Tokens::Records::blue; // the title's ink: its `deep`
    QString comboRole; // a style role of the drop-downs in place of the fields' look

    // A Range chip asks its two days in a dialog (cancelling keeps the former
    // choice, pressing the chip again changes the days) and shows them under
    // itself, in place of the two pickers below the chips.
    struct RangeDialog
    {
        QString title = QStringLiteral("Select date range");
        QString confirm = QStringLiteral("Apply");
        QString cancel = QStringLiteral("Cancel");
        int yearsBack = 5;  // from 1 January of this many years ago
        int yearsAhead = 1; // to 31 December of this many years ahead
        QString chipDays = QStringLiteral("dd/MM"); // the days under the chip, joined by "-"
        // Without a chip the range is asked by a button of the screen's own
        // (askRange), and no chip shows chosen while it applies.
        bool chip = true;
        // Opens on the range chosen (else this month so far); off: on no
        // range, both days to pick (from fields that start empty), Apply
        // off until both are.
        bool preselected = true;
    };
    std::optional<RangeDialog> rangeDialog;

    // The Range preset's two days in fields of their own under the chips
    // (empty until picked, each from `first` to today, the picker opening
    // on today) and a button that applies them; the preset has no chip then,
    // and no chip shows chosen while it applies. A press with a day missing
    // is refused with `missing`.
    struct RangeFields
    {
        QString caption = QStringLiteral("Custom Date Range:");
        QString from = QStringLiteral("From Date");
        QString to = QStringLiteral("To Date");
        QString apply = QStringLiteral("Apply");
        QString missing = QStringLiteral("Please select both from and to dates");
        QDate first{2000, 1, 1};
        // Narrower than this, the days and the button stand one under another.
        int rowFrom = 600;
    };
    std::optional<RangeFields> rangeFields;
    // The Range pickers as two read-only day fields under the captions,
    // each with a calendar mark and its day as yyyy-MM-dd: empty until
    // picked, emptied by another preset and by Reset, each from `first` to
    // today, To from the From day on. With a day missing the range carries
    // no days; the two go out as picked, in either order.
    struct RangeDays
    {
        QDate first{2000, 1, 1};
    };
    std::optional<RangeDays> rangeDays;
    // A press on the chip already chosen loads it again.
    bool sameChipReloads = false;

    QString monthName = QStringLiteral("month");
    QString yearName = QStringLiteral("year");
    QString fromName = QStringLiteral("from");
    QString toName = QStringLiteral("to");
    QString applyName = QStringLiteral("applyFilters");
    QString resetName = QStringLiteral("resetFilters");
};

// The pickers of a list's period: preset chips, a month and a year, or two
// days, with Apply (and Reset). `period()` is what the pickers show;
// `applied` tells the period a list should load. A screen with a bar of its
// own may lay the pickers out there (monthBox() into its layout): the
// filter goes on telling the period they show.
class PeriodFilter : public QWidget
{
    Q_OBJECT
public:
    explicit PeriodFilter(PeriodFilterSetup setup, QWidget *parent = nullptr);

    Period period() const;
    // Shows a period in the pickers (a year outside the list is added), without applying it.
    void setPeriod(const Period &period);
    // Back to the first choice (this month, the first preset), or to the "all"
    // entries where Reset clears, without applying it.
    void resetPeriod();
    // Applies what the pickers show, as Apply does.
    void apply();
    // A row of the screen's own (a search) above the buttons.
    void addRow(QWidget *row);

    const PeriodFilterSetup &setup() const { return m_setup; }
    QComboBox *monthBox() const { return m_month; }
    QComboBox *yearBox() const { return m_year; }
    // Each picker with its caption (the picker alone where it has none).
    QWidget *monthPart() const { return m_monthPart; }
    QWidget *yearPart() const { return m_yearPart; }
    // The presets' drop-down, where the setup has one in place of chips.
    QComboBox *presetBox() const { return m_presetBox; }
    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *resetButton() const { return m_reset; }
    QString presetKey() const { return m_preset; }
    // The range dialog while it is open (null otherwise), and whether a range was chosen in it.
    QDialog *rangeDialog() const { return m_rangeDialog; }
    bool hasRange() const { return m_rangeChosen; }
    // The controls a running load keeps off.
    QList<QWidget *> busyControls() const;
    // The range fields' days and their button, where the setup has them.
    PickerField *rangeFrom() const { return m_rangeFrom; }
    PickerField *rangeTo() const { return m_rangeTo; }
    // The range days' fields, where the setup has them.
    PickerField *fromDay() const { return m_fromDay; }
    PickerField *toDay() const { return m_toDay; }
    QPushButton *rangeApply() const { return m_rangeApply; }
    // Applies the range fields' days as the Range preset (refused with a day missing).
    void applyRange();
    // Asks the Range preset `key`'s days in the range dialog.
    void askRange(const QString &key);

signals:
    void applied(const Period &period);
    // A choice that cannot be applied, and why.
    void refused(const QString &why);
    // Reset was pressed (after the pickers went back, before applying).
    void resetPressed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void choosePreset(const QString &key, bool applyNow);
    void showStart(bool everything);
    void showPickers();
    void changed();
    QDate today() const;
    void showRangeDays();
    void clearDays();
    Period::Span spanOf(const QString &key) const;
    PeriodFilterSetup m_setup;
    QString m_preset;
    QButtonGroup *m_chips = nullptr;
    int m_chipPixels = 0; // the shared row's words' own size, before any fitting
    // The shared row's words all one size, smaller where a share cannot hold one.
    void fitChipWords();
    QWidget *m_monthPart = nullptr; // caption and box
    QWidget *m_yearPart = nullptr;
    QWidget *m_rangePart = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QComboBox *m_presetBox = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_reset = nullptr;
    QVBoxLayout *m_rows = nullptr; // where the screen's rows go
    QPointer<QDialog> m_rangeDialog; // cleared by Qt when the dialog goes, even during our own destruction
    FittedLabel *m_rangeDays = nullptr; // under the Range chip
    bool m_rangeChosen = false;
    QString m_rangeKey; // the Range preset applied by the range fields
    PickerField *m_rangeFrom = nullptr;
    PickerField *m_rangeTo = nullptr;
    PickerField *m_fromDay = nullptr;
    PickerField *m_toDay = nullptr;
    QPushButton *m_rangeApply = nullptr;
    std::optional<Period> m_shown; // what the pickers showed when last set or applied
    QBoxLayout *m_rangeRow = nullptr;
};
