#pragma once
#include "student_attendance_parts.h"

#include <QJsonObject>
#include <QWidget>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// One student's month as the view draws it: the details card with the
// month selector, the share card with its ring, the counts per status and
// the day-by-day records; two columns from a 900-wide page, else one.
class StudentMonthView : public QWidget
{
    Q_OBJECT
public:
    explicit StudentMonthView(QWidget *parent = nullptr);

    // The student and month shown; `month` is "yyyy-MM".
    void setMonth(const StudentAttendance::Month &month, const QString &monthKey);
    // The month chosen but not loaded: its load failed, said here with Retry.
    void setFailure(const QString &message, const QString &monthKey);
    void setWide(bool wide);
    bool isWide() const { return m_wide; }

    // What shows, for checks.
    QString monthLabel() const;
    QString shareText() const;    // "83.3%"
    QString daysText() const;     // "<n> days marked in <month>"
    bool shareIsGood() const { return m_good; }
    qreal ringFraction() const { return m_fraction; }
    QHash<QString, int> counts() const { return m_counts; }
    int recordCount() const;
    QString recordText(int row, int column) const; // Date, Day, Status
    QString detail(const QString &label) const;     // the value a detail row shows
    QString studentName() const;
    QWidget *shareCard() const { return m_share; }
    QWidget *countsTiles() const { return m_tiles; }
    QWidget *recordsCard() const { return m_records; }
    QWidget *recordsTitle() const { return m_recordsTitle; }
    StudentParts::StateCard *noRecords() const { return m_none; }
    StudentParts::StateCard *failure() const { return m_failure; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QToolButton *currentButton() const { return m_current; }
    QAbstractButton *monthButton() const { return m_monthButton; }
    // Its scrolling parts: the left column, the single column, the records.
    QList<QScrollArea *> scrollAreas() const;

signals:
    void shiftRequested(int delta);
    void currentRequested();
    void pickRequested();
    void retryRequested();

private:
    void arrange();
    void toTop();
    bool m_wide = true;
    bool m_good = true;
    qreal m_fraction = 0;
    QHash<QString, int> m_counts;
    QWidget *m_details = nullptr;
    StudentParts::Badge *m_badge = nullptr;
    QWidget *m_share = nullptr;
    QWidget *m_tiles = nullptr;
    QWidget *m_records = nullptr;
    StudentParts::SectionTitle *m_recordsTitle = nullptr;
    StudentParts::StateCard *m_none = nullptr;
    StudentParts::StateCard *m_failure = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_current = nullptr;
    QAbstractButton *m_monthButton = nullptr;
    QBoxLayout *m_frame = nullptr;
    QScrollArea *m_leftScroll = nullptr;
    QVBoxLayout *m_left = nullptr;
    QVBoxLayout *m_right = nullptr;
    QScrollArea *m_singleScroll = nullptr;
    QVBoxLayout *m_single = nullptr;
    bool m_hasRecords = false;
    bool m_failed = false;
};
