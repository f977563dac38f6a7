#pragma once
#include "support_desks.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class PickerField;
class QLabel;
class QBoxLayout;
class QGridLayout;
class QPushButton;
class QToolButton;

// What the ticket list asks for: a status ("all", "open", "solved"), a period
// ("week", "month", "all", or "custom" with both days) and the two days of
// the custom range as picked (yyyy-MM-dd, or empty).
struct TicketFilter
{
    QString status = QStringLiteral("all");
    QString time = QStringLiteral("week");
    QString start, end;
    bool operator==(const TicketFilter &) const = default;
};

// The filter panel: the period chips, the status chips and the custom range
// with its clear button and Apply. A chip applies at once (the chosen one
// does nothing); the range applies only with both days picked; the days
// stay shown under any period and go only with the clear button.
class TicketFilters : public QWidget
{
    Q_OBJECT
public:
    explicit TicketFilters(const Support::Desk &desk, QWidget *parent = nullptr);

    const TicketFilter &filter() const { return m_filter; }
    // The days a picker offers: from 1 January 2020 to today.
    static QDate firstDay() { return {2020, 1, 1}; }

    void chooseTime(const QString &time);
    void chooseStatus(const QString &status);
    // A day picked into the start (or end) box; sends nothing.
    bool pickDay(bool start, QDate day);
    void applyRange();
    void clearRange();

    PickerField *startField() const { return m_start; }
    PickerField *endField() const { return m_end; }
    QToolButton *clearButton() const { return m_clear; }
    QPushButton *applyButton() const { return m_apply; }
    QToolButton *chip(const QString &value) const;
    // Below this width the chips and the range's parts wrap in their rows.
    static constexpr int kNarrowBelow = 620;
    bool isNarrow() const { return m_narrow; }
    // The narrow arrangement's: below kNarrowBelow the panel rearranges, so
    // the wide one must not keep the window wide.
    QSize minimumSizeHint() const override;

signals:
    // The filter changed: the list loads what it now says.
    void changed(const TicketFilter &filter);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void arrange(bool narrow);
    // Narrow: the date boxes as wide as the rest of their row lets them.
    void fitRange();
    // Narrow: the captions on two lines where the range needs the room.
    void fitCaptions();
    int boxNeeds() const;
    int rangeNeeds() const;
    const Support::Desk &m_desk;
    TicketFilter m_filter;
    QList<QToolButton *> m_timeChips, m_statusChips;
    PickerField *m_start = nullptr;
    PickerField *m_end = nullptr;
    QToolButton *m_clear = nullptr;
    QPushButton *m_apply = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_panel = nullptr;
    QBoxLayout *m_range = nullptr;   // wide: the range's parts abreast
    QLayout *m_rangeFlow = nullptr;  // narrow: wrapping, "Apply" at their end
    QWidget *m_wideRange = nullptr;
    QWidget *m_narrowRange = nullptr;
    QLabel *m_to = nullptr;
    QList<QLabel *> m_captions;
    QList<QWidget *> m_rows;
    bool m_narrow = false;
    int m_narrowWidth = 0;
};
