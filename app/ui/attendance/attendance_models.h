#pragma once
#include "attendance_setup.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStyledItemDelegate>

// People with their marks of one day: name, details, status, check-in,
// check-out, hours worked.
class AttendanceDayModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Name, Detail, Status, CheckIn, CheckOut, Duration, ColumnCount };
    static constexpr int PersonIdRole = Qt::UserRole + 1;
    static constexpr int StatusRole = Qt::UserRole + 2;

    explicit AttendanceDayModel(QList<AttendanceStatus> statuses, QObject *parent = nullptr);
    void setPeople(const QList<AttendancePerson> &people);
    // Replaces every mark (an answer for the day shown).
    void setMarks(const QHash<QString, AttendanceMark> &marks);
    // Changes one person's mark.
    void setMark(const QString &personId, const AttendanceMark &mark);
    void clearMarks();
    const QList<AttendancePerson> &people() const { return m_people; }
    AttendanceMark markOf(const QString &personId) const { return m_marks.value(personId); }
    const QHash<QString, AttendanceMark> &marks() const { return m_marks; }
    // Counts over the people listed (normalised statuses; "" not marked).
    QHash<QString, int> counts() const;
    void setShowTimes(bool on) { m_showTimes = on; }
    // Whether the status says "Checked In" / "Checked Out" (a use that checks people in and out).
    void setShowCheckState(bool on) { m_showCheckState = on; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<AttendanceStatus> m_statuses;
    QList<AttendancePerson> m_people;
    QHash<QString, AttendanceMark> m_marks;
    bool m_showTimes = true;
    bool m_showCheckState = false;
};

// People with their month: a count per status, the days not marked (the
// days each could be marked on, up to today and from the day they joined,
// that hold no mark), and the share of present days among the days marked.
class AttendanceMonthModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit AttendanceMonthModel(QList<AttendanceStatus> statuses, QObject *parent = nullptr);
    void setMonth(const QList<AttendancePerson> &people, const QList<AttendanceEntry> &entries, const QDate &month,
                  const QDate &today);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A person's counts (for checks).
    QHash<QString, int> countsOf(const QString &personId) const { return m_counts.value(personId); }

private:
    QList<AttendanceStatus> m_statuses;
    QList<AttendancePerson> m_people;
    QHash<QString, QHash<QString, int>> m_counts;
};

// A month as calendar tiles, a week a row (Monday first): each tile its
// day and the day's counts per status.
class AttendanceCalendarModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int DateRole = Qt::UserRole + 1;
    static constexpr int CountsRole = Qt::UserRole + 2; // QVariantMap status -> count
    explicit AttendanceCalendarModel(QObject *parent = nullptr);
    void setMonth(const QDate &month, const QList<AttendanceEntry> &entries);
    QHash<QString, int> countsOn(const QDate &day) const { return m_byDay.value(day); }
    QModelIndex indexOf(const QDate &day) const;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QDate m_month;
    int m_lead = 0; // blank tiles before the first day
    QHash<QDate, QHash<QString, int>> m_byDay;
};

// Paints a calendar tile: the day's number and a coloured count per status.
class AttendanceTileDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    AttendanceTileDelegate(QList<AttendanceStatus> statuses, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QList<AttendanceStatus> m_statuses;
};

// One person's marks of a month: date, weekday, status, check-in,
// check-out, hours.
class AttendanceRecordsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Date, Weekday, Status, CheckIn, CheckOut, Duration, ColumnCount };
    explicit AttendanceRecordsModel(QList<AttendanceStatus> statuses, QObject *parent = nullptr);
    void setRecords(QList<AttendanceMark> records);
    const QList<AttendanceMark> &records() const { return m_records; }
    void setShowTimes(bool on) { m_showTimes = on; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<AttendanceStatus> m_statuses;
    QList<AttendanceMark> m_records;
    bool m_showTimes = true;
};

namespace AttendanceText {
// "Present 12 · Absent 3 · Not Marked 2" in the order of the statuses.
QString counts(const QList<AttendanceStatus> &statuses, const QHash<QString, int> &counts, bool withNotMarked = true);
} // namespace AttendanceText
