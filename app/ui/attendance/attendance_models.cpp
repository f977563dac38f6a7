/*
 * Turns attendance people and marks into table data for Qt views: one day's list, a month's totals
 * per person, a calendar of daily counts and one person's records. The setters replace or update
 * the stored data and signal the views, which then pull cells through data(). Status words and
 * colours come from AttendanceRules::describe or the model's own status list, while an empty
 * status key stands for "not marked" in the counts. The calendar model and its tile delegate are a
 * pair: the model hands out a day number and a map of counts, and the delegate paints them.
 */
#include "attendance_models.h"

#include <QBrush>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QSet>
#include <QVariantMap>

namespace AttendanceText {

// Lists the use's statuses first, in their own order and even at zero, so the text keeps its shape
// from day to day. The separate parameter lets the caller leave the not-marked count out.
QString counts(const QList<AttendanceStatus> &statuses, const QHash<QString, int> &counts, bool withNotMarked)
{
    QStringList parts;
    for (const AttendanceStatus &s : statuses)
        parts.append(QStringLiteral("%1 %2").arg(s.label).arg(counts.value(s.key)));
    // Statuses outside the use's list still count, in their own words.
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        // The empty key is the not-marked count; it is added last, and only when asked for, so it
        // must not appear here as a status too.
        if (it.key().isEmpty())
            continue;
        bool known = false;
        for (const AttendanceStatus &s : statuses)
            known = known || s.key == it.key();
        // These extras come in QHash order, which is unspecified, so their order among themselves
        // must not be relied on.
        if (!known)
            parts.append(QStringLiteral("%1 %2").arg(AttendanceRules::describe(statuses, it.key()).label).arg(it.value()));
    }
    if (withNotMarked)
        parts.append(QStringLiteral("%1 %2").arg(AttendanceRules::notMarkedLabel).arg(counts.value(QString())));
    return parts.join(QStringLiteral("  ·  "));
}

} // namespace AttendanceText

// ---- a day ----

AttendanceDayModel::AttendanceDayModel(QList<AttendanceStatus> statuses, QObject *parent)
    : QAbstractTableModel(parent)
    , m_statuses(std::move(statuses))
{
}

// Marks are kept when the people change. They are joined by person id at reading time, so
// setPeople and setMarks may be called in either order.
void AttendanceDayModel::setPeople(const QList<AttendancePerson> &people)
{
    beginResetModel();
    m_people = people;
    endResetModel();
}

void AttendanceDayModel::setMarks(const QHash<QString, AttendanceMark> &marks)
{
    beginResetModel();
    m_marks = marks;
    endResetModel();
}

// Updates one mark without a model reset, so a view keeps its selection and scroll position. A
// mark for an id that has no row is still stored and shows once setPeople brings that person in.
void AttendanceDayModel::setMark(const QString &personId, const AttendanceMark &mark)
{
    m_marks.insert(personId, mark);
    for (int row = 0; row < m_people.size(); ++row)
        if (m_people.at(row).id == personId)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void AttendanceDayModel::clearMarks()
{
    setMarks({});
}

// Walks the people rather than the marks, so the counts add up to the number of rows: marks of
// people who are not listed are ignored, and a person without a mark is counted under a default
// mark's status. With 10 people and 7 marked among them, the other 3 land there.
QHash<QString, int> AttendanceDayModel::counts() const
{
    QHash<QString, int> out;
    for (const AttendancePerson &p : m_people)
        out[m_marks.value(p.id).status] += 1;
    return out;
}

int AttendanceDayModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_people.size());
}

int AttendanceDayModel::columnCount(const QModelIndex &parent) const
{
    // Hiding the times cuts the table off after Status, which works only while the time columns
    // come after Status in the enum.
    return parent.isValid() ? 0 : (m_showTimes ? int(ColumnCount) : int(Status) + 1);
}

QVariant AttendanceDayModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_people.size())
        return {};
    const AttendancePerson &p = m_people.at(index.row());
    const AttendanceMark mark = m_marks.value(p.id);
    // These two roles answer for any column, so a caller can use whichever cell was clicked.
    // StatusRole gives the stored key, not the label shown.
    if (role == PersonIdRole)
        return p.id;
    if (role == StatusRole)
        return mark.status;
    const AttendanceStatus status = AttendanceRules::describe(m_statuses, mark.status);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Name: return p.name;
        case Detail: return p.detail;
        case Status:
            if (!m_showCheckState)
                return status.label;
            // Checked before the plain check-in case because a person who has left still has
            // checkedIn set; in the other order "Checked Out" would never be reached.
            if (mark.checkedIn && !mark.checkOut.isEmpty())
                return status.label + QStringLiteral(" · Checked Out");
            if (mark.checkedIn)
                return status.label + QStringLiteral(" · Checked In");
            return status.label;
        case CheckIn: return AttendanceRules::displayTime(mark.checkIn);
        case CheckOut: return AttendanceRules::displayTime(mark.checkOut);
        case Duration: return AttendanceRules::displayDuration(AttendanceRules::durationMinutes(mark.checkIn, mark.checkOut));
        default: return {};
        }
    }
    if (role == Qt::ForegroundRole && index.column() == Status)
        return QBrush(status.color.darker(115));
    if (role == Qt::FontRole && index.column() == Status) {
        QFont f;
        f.setBold(true);
        return f;
    }
    // The standard item delegate draws a colour given as decoration as a small filled swatch
    // beside the text.
    if (role == Qt::DecorationRole && index.column() == Status)
        return status.color;
    return {};
}

QVariant AttendanceDayModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Indexed by section, so the order must match the column enum.
    static const char *const names[] = {"Name", "Details", "Status", "Check-in", "Check-out", "Hours"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(names[section]) : QVariant();
}

// ---- a month per person ----

AttendanceMonthModel::AttendanceMonthModel(QList<AttendanceStatus> statuses, QObject *parent)
    : QAbstractTableModel(parent)
    , m_statuses(std::move(statuses))
{
}

// Rebuilds the totals in two passes: the entries are first counted by person and status, then each
// listed person gets a not-marked count from the days they could be marked on.
void AttendanceMonthModel::setMonth(const QList<AttendancePerson> &people, const QList<AttendanceEntry> &entries,
                                    const QDate &month, const QDate &today)
{
    beginResetModel();
    m_people = people;
    m_counts.clear();
    // Two sets per person: days holds each date already seen, to drop repeats, while marked holds
    // only dates with a status, for the not-marked sum below.
    QHash<QString, QSet<QDate>> days;
    QHash<QString, QSet<QDate>> marked;
    for (const AttendanceEntry &e : entries) {
        if (e.mark.date.year() != month.year() || e.mark.date.month() != month.month())
            continue;
        // One mark a day counts, whatever the answer repeats.
        if (days[e.personId].contains(e.mark.date))
            continue;
        // Recorded before the status is looked at, so the first record of a date is the one that
        // decides for that day.
        days[e.personId].insert(e.mark.date);
        if (e.mark.isMarked()) {
            m_counts[e.personId][e.mark.status] += 1;
            marked[e.personId].insert(e.mark.date);
        }
    }
    // Not marked: a day the person could be marked on that holds no status,
    // whether the answer has a record for it or none.
    for (const AttendancePerson &p : m_people) {
        const AttendanceRules::DaySpan span = AttendanceRules::markableDays(month, today, p.joined);
        int within = 0;
        // Only marks inside the span are subtracted. A mark outside it still counts under its
        // status, but subtracting it would make the not-marked figure too low or even negative. A
        // span of 20 days with 15 marked inside it and 1 outside gives 5.
        for (const QDate &d : marked.value(p.id))
            within += span.contains(d) ? 1 : 0;
        m_counts[p.id][QString()] = span.days() - within;
    }
    endResetModel();
}

int AttendanceMonthModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_people.size());
}

int AttendanceMonthModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_statuses.size()) + 3; // name, statuses, not marked, present share
}

QVariant AttendanceMonthModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_people.size())
        return {};
    const AttendancePerson &p = m_people.at(index.row());
    const QHash<QString, int> counts = m_counts.value(p.id);
    const int c = index.column();
    const int statuses = int(m_statuses.size());
    if (role == Qt::DisplayRole) {
        if (c == 0)
            return p.name;
        // Column 0 is the name, so status columns are shifted by one: column 1 shows
        // m_statuses[0].
        if (c <= statuses)
            return counts.value(m_statuses.at(c - 1).key);
        if (c == statuses + 1)
            return counts.value(QString());
        // The share is taken over marked days, not over the month, and statuses outside the use's
        // list count towards it. 18 present and 2 absent give 90.0%, however many days are not
        // marked.
        int marked = 0;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            marked += it.key().isEmpty() ? 0 : it.value();
        // Also keeps the division below from running with zero.
        if (marked == 0)
            return QStringLiteral("-");
        // The key is fixed here, so the share depends on the use storing presence under exactly
        // this word.
        const int present = counts.value(QStringLiteral("present"));
        return QLocale::c().toString(present * 100.0 / marked, 'f', 1) + QLatin1Char('%');
    }
    if (role == Qt::ForegroundRole && c >= 1 && c <= statuses)
        return QBrush(m_statuses.at(c - 1).color.darker(115));
    if (role == Qt::TextAlignmentRole && c >= 1)
        return int(Qt::AlignCenter);
    return {};
}

QVariant AttendanceMonthModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const int statuses = int(m_statuses.size());
    if (section == 0)
        return QStringLiteral("Name");
    if (section <= statuses)
        return m_statuses.at(section - 1).label;
    if (section == statuses + 1)
        return AttendanceRules::notMarkedLabel;
    return QStringLiteral("Present %");
}

// ---- calendar tiles ----

AttendanceCalendarModel::AttendanceCalendarModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void AttendanceCalendarModel::setMonth(const QDate &month, const QList<AttendanceEntry> &entries)
{
    beginResetModel();
    m_month = AttendanceRules::monthStart(month);
    // Blank cells before the 1st in a week that starts on Monday, which Qt numbers as 1. A month
    // starting on a Wednesday has a lead of 2.
    m_lead = m_month.isValid() ? m_month.dayOfWeek() - 1 : 0;
    m_byDay.clear();
    QSet<QString> seen;
    for (const AttendanceEntry &e : entries) {
        if (e.mark.date.year() != m_month.year() || e.mark.date.month() != m_month.month())
            continue;
        // Person and date together, so a repeated record of one person on one day is counted once
        // and the first one wins.
        const QString key = e.personId + QLatin1Char('@') + e.mark.date.toString(Qt::ISODate);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        m_byDay[e.mark.date][e.mark.status] += 1;
    }
    endResetModel();
}

// Inverse of the day arithmetic in data(). With a lead of 2, the 15th is cell 16, so row 2, column
// 2. A day outside the shown month gives an invalid index.
QModelIndex AttendanceCalendarModel::indexOf(const QDate &day) const
{
    if (!m_month.isValid() || day.year() != m_month.year() || day.month() != m_month.month())
        return {};
    const int cell = m_lead + day.day() - 1;
    return index(cell / 7, cell % 7);
}

int AttendanceCalendarModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_month.isValid())
        return 0;
    // Adding 6 rounds up to whole weeks: a lead of 2 and 31 days make 33 cells and 5 rows, a lead
    // of 6 makes 37 cells and 6 rows.
    return (m_lead + m_month.daysInMonth() + 6) / 7;
}

int AttendanceCalendarModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant AttendanceCalendarModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int day = index.row() * 7 + index.column() - m_lead + 1;
    // Cells before the 1st and after the last day return nothing for any role; the delegate takes
    // the missing text as a sign to paint no tile.
    if (day < 1 || day > m_month.daysInMonth())
        return {};
    const QDate date(m_month.year(), m_month.month(), day);
    if (role == DateRole)
        return date;
    if (role == Qt::DisplayRole)
        return QString::number(day);
    if (role == CountsRole) {
        // A QVariantMap travels through QVariant as it is, so the delegate can read the counts by
        // status key.
        QVariantMap map;
        const QHash<QString, int> counts = m_byDay.value(date);
        for (auto it = counts.begin(); it != counts.end(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    return {};
}

QVariant AttendanceCalendarModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 6)
        return {};
    // QLocale counts days from Monday as 1, in step with the lead used in setMonth. The C locale
    // keeps the names English on any system.
    return QLocale::c().dayName(section + 1, QLocale::ShortFormat);
}

AttendanceTileDelegate::AttendanceTileDelegate(QList<AttendanceStatus> statuses, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_statuses(std::move(statuses))
{
}

void AttendanceTileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString day = index.data(Qt::DisplayRole).toString();
    // Returns before save(), so the painter's save and restore stay paired.
    if (day.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(option.rect).adjusted(3, 3, -3, -3);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(QPen(selected ? QColor(0x19, 0x76, 0xD2) : QColor(0xE0, 0xE0, 0xE0), selected ? 2 : 1));
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(tile, 8, 8);
    QFont f = option.font;
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(QColor(0x37, 0x47, 0x4F));
    painter->drawText(tile.adjusted(8, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop, day);
    const QVariantMap counts = index.data(AttendanceCalendarModel::CountsRole).toMap();
    f.setBold(false);
    // A font sized in pixels reports a point size of -1; the lower bound turns that into a valid
    // size as well as keeping small fonts readable.
    f.setPointSizeF(qMax(7.0, f.pointSizeF() - 1));
    painter->setFont(f);
    const qreal line = QFontMetricsF(f).height();
    qreal y = tile.top() + 4 + line + 2;
    for (const AttendanceStatus &s : m_statuses) {
        const int n = counts.value(s.key).toInt();
        if (n == 0)
            continue;
        // y only grows, so once a line would cross the tile's bottom no later one can fit.
        // Statuses early in the list therefore have priority in a small tile.
        if (y + line > tile.bottom())
            break;
        painter->setPen(Qt::NoPen);
        painter->setBrush(s.color);
        painter->drawEllipse(QPointF(tile.left() + 12, y + line / 2), 4, 4);
        // The dot was drawn without an outline, so the pen has to be set again or the text would
        // not show.
        painter->setPen(s.color.darker(125));
        painter->drawText(QRectF(tile.left() + 20, y, tile.width() - 24, line), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("%1 %2").arg(n).arg(s.label));
        y += line;
    }
    painter->restore();
}

QSize AttendanceTileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Room for the day number plus 16 pixels a status, so 4 statuses ask for a height of 94.
    return {110, 30 + 16 * int(m_statuses.size())};
}

// ---- one person's month ----

AttendanceRecordsModel::AttendanceRecordsModel(QList<AttendanceStatus> statuses, QObject *parent)
    : QAbstractTableModel(parent)
    , m_statuses(std::move(statuses))
{
}

// Sorts its own copy by date, oldest first. The sort is stable, so several records of one day keep
// the order they came in, and each stays a row of its own.
void AttendanceRecordsModel::setRecords(QList<AttendanceMark> records)
{
    beginResetModel();
    std::stable_sort(records.begin(), records.end(), [](const AttendanceMark &a, const AttendanceMark &b) { return a.date < b.date; });
    m_records = std::move(records);
    endResetModel();
}

int AttendanceRecordsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int AttendanceRecordsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (m_showTimes ? int(ColumnCount) : int(Status) + 1);
}

QVariant AttendanceRecordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const AttendanceMark &m = m_records.at(index.row());
    const AttendanceStatus status = AttendanceRules::describe(m_statuses, m.status);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        // The C locale gives English month names whatever the system language, in line with the
        // fixed English headers.
        case Date: return QLocale::c().toString(m.date, QStringLiteral("dd MMM yyyy"));
        case Weekday: return QLocale::c().dayName(m.date.dayOfWeek());
        case Status: return status.label;
        case CheckIn: return AttendanceRules::displayTime(m.checkIn);
        case CheckOut: return AttendanceRules::displayTime(m.checkOut);
        case Duration: return AttendanceRules::displayDuration(AttendanceRules::durationMinutes(m.checkIn, m.checkOut));
        default: return {};
        }
    }
    if (role == Qt::ForegroundRole && index.column() == Status)
        return QBrush(status.color.darker(115));
    if (role == Qt::DecorationRole && index.column() == Status)
        return status.color;
    return {};
}

QVariant AttendanceRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const names[] = {"Date", "Day", "Status", "Check-in", "Check-out", "Hours"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(names[section]) : QVariant();
}

#include "moc_attendance_models.cpp"
