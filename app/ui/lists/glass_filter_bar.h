#pragma once
#include "ui/glass/glass_card.h"
#include "ui/search_field.h"

#include <QAbstractButton>
#include <QDate>
#include <functional>

class PeriodFilter;
class QComboBox;
class QLineEdit;
class QToolButton;

// The date box of the filter bar: a calendar icon and the chosen date (or
// "Select Date"), with a small clear button once a date is chosen.
class GlassDateField : public QAbstractButton
{
    Q_OBJECT
public:
    explicit GlassDateField(QWidget *parent = nullptr);
    void setDate(const QString &date);
    QString date() const { return m_date; }
    QToolButton *clearButton() const { return m_clear; }
    // Where its text goes and in what font: the calendar mark gives way,
    // then the type shrinks, so a narrow box still shows the text whole.
    struct TextLayout
    {
        QString text;
        QFont font;
        QRectF room;
        bool mark = true;
    };
    TextLayout textLayout() const;
    QSize sizeHint() const override { return {150, 48}; }
    QSize minimumSizeHint() const override { return {96, 48}; }

signals:
    void cleared();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QString m_date;
    QToolButton *m_clear = nullptr;
};

// Search, month and date filters of a list, on a glass card. It keeps no
// filter state: the caller holds it, listens, and sets it back.
class GlassFilterBar : public GlassCard
{
    Q_OBJECT
public:
    struct Params
    {
        SearchField *controller = nullptr; // the search text (makeSearchField); the caller listens to it (none: the bar makes one)
        QString month{}; // "" for all months, else "1" to "12"
        QString date{};  // "" for none, else yyyy-MM-dd
        std::function<void(const QString &)> onMonthChanged{};
        std::function<void(const QString &)> onDateChanged{};
        std::function<void()> onClear{};
    };
    explicit GlassFilterBar(const Params &params, QWidget *parent = nullptr);

    // The caller's state, set back after it changed.
    void setMonth(const QString &month);
    void setDate(const QString &date);

    SearchField *searchField() const { return m_search; }
    // A search field for the bar, made by its owner to listen to.
    static SearchField *makeSearchField(QWidget *parent = nullptr);
    QToolButton *searchClearButton() const { return m_searchClear; }
    QComboBox *monthField() const { return m_month; }
    GlassDateField *dateField() const { return m_date; }
    QToolButton *clearFiltersButton() const { return m_clearFilters; }

    static QDate earliestDate() { return QDate(2020, 1, 1); }
    // Opens the date picker (earliest 1 Jan 2020, latest today, today chosen).
    void openDatePicker();
    // The month box's text room (the style's edit field).
    QRect monthTextRoom() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitMonthFont();

    Params m_params;
    SearchField *m_search = nullptr;
    QToolButton *m_searchClear = nullptr;
    PeriodFilter *m_period = nullptr;
    QComboBox *m_month = nullptr; // the period's
    GlassDateField *m_date = nullptr;
    QToolButton *m_clearFilters = nullptr;
};
