#pragma once
#include "attendance_cards_setup.h"
#include "ui/card_delegate.h"
#include "ui/shimmer.h"

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QListView>

// What the attendance cards show of a status: its words, colour and mark.
// The status is the normalised one; a word outside the use's statuses keeps
// its own (lower-cased) words, grey, as does an empty one ("Not Marked").
struct AttendanceStatusLook
{
    QString key;
    QString label;
    QColor color;
    MaterialIcon icon;
    bool known = false; // one of the use's statuses
};

namespace AttendanceCards {
AttendanceStatusLook lookOf(const QList<AttendanceStatus> &statuses, const QString &normalised);
// The stored word as the cards show one outside the list: lower case, blanks
// for underscores.
QString plainWord(const QString &normalised);
} // namespace AttendanceCards

// The people of an attendance page, each with what is known of them: the
// day's mark (the roll call and the daily review) or the month's marks (the
// monthly review). Only the people matching the page's search are rows.
class AttendanceCardModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Mode { RollCall, Daily, Monthly };
    static constexpr int PersonIdRole = Qt::UserRole + 1;

    explicit AttendanceCardModel(QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    void setPeople(const QList<AttendancePerson> &people);
    const QList<AttendancePerson> &people() const { return m_people; }
    // The rows: every person, or those matching `search` over `keys`.
    void setSearch(const QString &search, const QStringList &keys);
    const AttendancePerson &personAt(int row) const { return m_people.at(m_shown.at(row)); }
    int rowOf(const QString &personId) const;

    // The day's marks (a person without one is not marked); `known` false:
    // the day is loading or failed, and nothing is claimed.
    void setDay(const QHash<QString, AttendanceMark> &marks, bool known);
    void setMark(const QString &personId, const AttendanceMark &mark);
    bool dayKnown() const { return m_dayKnown; }
    AttendanceMark markOf(const QString &personId) const { return m_marks.value(personId); }
    bool hasMark(const QString &personId) const { return m_marks.contains(personId); }

    // The month's marks by person, in the answer's order.
    void setMonth(const QDate &month, const QHash<QString, QList<AttendanceMark>> &records);
    QDate month() const { return m_month; }
    QList<AttendanceMark> recordsOf(const QString &personId) const { return m_records.value(personId); }

    // While a mark runs every button is off.
    void setMarking(bool on);
    bool isMarking() const { return m_marking; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void changed();
    Mode m_mode = Mode::RollCall;
    QList<AttendancePerson> m_people;
    QList<int> m_shown;
    QHash<QString, AttendanceMark> m_marks;
    bool m_dayKnown = false;
    QDate m_month;
    QHash<QString, QList<AttendanceMark>> m_records;
    bool m_marking = false;
};

// A month's counts of one person, by status (exact keys once normalised).
struct AttendanceMonthCounts
{
    int present = 0, absent = 0, late = 0, total = 0;
    // Each day of the month with its status (the later record of a day wins).
    QHash<int, QString> days;
};
namespace AttendanceCards {
AttendanceMonthCounts countMonth(const QList<AttendanceMark> &records, const QDate &month);
}

// Paints the attendance cards of a use: the roll call's card (photo, lines,
// status chip, a button per status), the daily card (status, times) and the
// monthly card (four counts and a box per day of the month). Every text is
// elided to its place; the grid shows the whole card as a tooltip.
class AttendanceCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    AttendanceCardDelegate(const AttendanceCardsSetup &setup, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The height every card of a mode needs at a card width, all lines and a
    // 31-day month counted.
    int heightFor(AttendanceCardModel::Mode mode, int cardWidth) const;
    // The status buttons of a roll call card, in `markKeys` order.
    QList<QRectF> buttonRects(const QRectF &card) const;
    // Narrow windows (below 500) get the smaller sizes.
    void setNarrow(bool narrow) { m_narrow = narrow; }
    bool isNarrow() const { return m_narrow; }
    // The texts of a card, whole (its tooltip).
    QString wholeText(const QModelIndex &index) const;

private:
    struct Fonts
    {
        QFont name, line, chip, button, small, count, label, day;
    };
    Fonts fonts(const QFont &base) const;
    QList<AttendanceCardLine> linesOf(AttendanceCardModel::Mode mode) const;
    qreal topHeight(AttendanceCardModel::Mode mode, const Fonts &f, qreal textWidth) const;
    qreal paintTop(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f, const QColor &ring,
                   qreal ringWidth) const;
    void paintChip(QPainter *p, const QPointF &at, const AttendanceStatusLook &look, bool coloured, const Fonts &f) const;
    void paintRollCall(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f) const;
    void paintDaily(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f, qreal spare) const;
    void paintMonthly(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f, qreal spare) const;
    int photoSize(AttendanceCardModel::Mode mode) const;
    const AttendanceCardsSetup &m_setup;
    bool m_narrow = false;
};

// The cards in a wrapping grid whose columns and card shape follow the
// window's width by the use's table; a press on a card's button asks for
// that mark.
class AttendanceCardGrid : public QListView
{
    Q_OBJECT
public:
    AttendanceCardGrid(const AttendanceCardsSetup &setup, AttendanceCardModel *model, QWidget *parent = nullptr);

    AttendanceCardModel *cards() const { return m_model; }
    AttendanceCardDelegate *delegate() const { return m_delegate; }
    int columns() const { return m_columns; }
    QSize cardSize() const { return m_card; }
    // The step in force (columns and ratio).
    AttendanceGridStep step() const;
    // The centre of a person's status button (viewport coordinates); null
    // when the person is not shown or the status has no button.
    QPoint buttonCentre(const QString &personId, const QString &status) const;
    // The status of the button under a point of a card; empty: none.
    QString buttonAt(const QModelIndex &index, const QPoint &pos) const;
    void relayout();

signals:
    void markRequested(const QString &personId, const QString &status);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    const AttendanceCardsSetup &m_setup;
    AttendanceCardModel *m_model = nullptr;
    AttendanceCardDelegate *m_delegate = nullptr;
    int m_columns = 1;
    QSize m_card;
};

namespace AttendanceCards {
// The placeholder cards of a mode at a width: grey blocks in the cards'
// shape, the cards in the grid's columns.
// (`measure`: the cards' own delegate, which gives their height.)
ShimmerShape skeleton(const AttendanceCardsSetup &setup, AttendanceCardDelegate &measure, AttendanceCardModel::Mode mode,
                      qreal width, int windowWidth, int cards);
ShimmerSweep sweep();
} // namespace AttendanceCards
