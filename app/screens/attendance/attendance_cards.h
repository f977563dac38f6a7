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
    // The height a card of a mode needs at a card width for all it shows,
    // all lines and a 31-day month counted.
    int heightFor(AttendanceCardModel::Mode mode, int cardWidth) const;
    // Where a card's content stands: the card itself, or, when it needs more
    // than the card's height, a taller rect scrolled inside the card.
    QRectF contentRect(const QRectF &card, const QModelIndex &index) const;
    // How much of a card's content lies beyond its height (0: it all shows).
    qreal overflow(const QRectF &card, const QModelIndex &index) const;
    // Scrolls a card's content by `by` pixels, within its overflow; false
    // when it could go no further.
    bool scrollContent(const QRectF &card, const QModelIndex &index, qreal by);
    qreal scrollOf(const QString &personId) const;
    // The status buttons of a roll call card's content, in `markKeys` order.
    QList<QRectF> buttonRects(const QRectF &content) const;
    // Narrow windows (below 500) get the smaller sizes.
    void setNarrow(bool narrow) { m_narrow = narrow; }
    bool isNarrow() const { return m_narrow; }
    // The texts of a card, whole (its tooltip).
    QString wholeText(const QModelIndex &index) const;
    // The card's own words (buttons, chip, counts, headings) painted cut
    // since the last clear: none, at every width.
    QStringList cutWords() const { return m_cut; }
    void clearCutWords() { m_cut.clear(); }
    // The mark and the words of the roll call's buttons: the mark before the
    // words, over them (`stacked`), or none (`icon` 0).
    struct ButtonFit
    {
        QFont font;
        qreal icon = 0, gap = 0;
        bool stacked = false;
    };
    // How the buttons of a roll call card show (its content rect).
    ButtonFit buttonFit(const QRectF &content) const;
    // A person's name as a card shows it, line by line (its content rect).
    QStringList nameAsShown(const QModelIndex &index, const QRectF &content) const;

private:
    struct Fonts
    {
        QFont name, line, chip, button, small, count, label, heading, day;
        qreal chipIcon = 16;
        qreal dayBox = 24, dayGap = 3;
    };
    Fonts fonts(const QFont &base, AttendanceCardModel::Mode mode) const;
    QList<AttendanceCardLine> linesOf(AttendanceCardModel::Mode mode) const;
    int nameLinesOf(AttendanceCardModel::Mode mode) const;
    qreal topHeight(AttendanceCardModel::Mode mode, const Fonts &f) const;
    // A card's height for its content: with its times (daily) or the days
    // of a month of `days` (monthly), or without.
    qreal heightOf(AttendanceCardModel::Mode mode, qreal cardWidth, bool withTimesOrDays, int days) const;
    bool timesStacked(const Fonts &f, qreal inner, const QString &in, const QString &out) const;
    ButtonFit fitButtons(const Fonts &f, qreal room) const;
    void paintWord(QPainter *p, const QRectF &rect, const QString &text, const QFont &font, const QColor &ink,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) const;
    qreal paintTop(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f, const QColor &ring,
                   qreal ringWidth) const;
    void paintChip(QPainter *p, const QPointF &at, qreal room, const AttendanceStatusLook &look, bool coloured,
                   const Fonts &f) const;
    // The content clipped to the card while it scrolls inside it; after it,
    // the bar that shows where it stands.
    void beginContent(QPainter *p, const QRectF &card, const QRectF &content) const;
    void endContent(QPainter *p, const QRectF &card, const QRectF &content) const;
    void paintRollCall(QPainter *p, const QRectF &card, const QRectF &content, const QModelIndex &index, const Fonts &f) const;
    void paintDaily(QPainter *p, const QRectF &card, const QRectF &content, const QModelIndex &index, const Fonts &f) const;
    void paintMonthly(QPainter *p, const QRectF &card, const QRectF &content, const QModelIndex &index, const Fonts &f) const;
    int photoSize(AttendanceCardModel::Mode mode) const;
    const AttendanceCardsSetup &m_setup;
    bool m_narrow = false;
    QHash<QString, qreal> m_scroll; // each card's content offset, by person
    mutable QStringList m_cut;
};

// The cards in a wrapping grid whose columns and card shape follow the
// window's width by the use's table (a card keeps its ratio; content taller
// than the card scrolls inside it); a press on a card's button asks for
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
    // The tooltip at a point of the viewport: a button's words over a
    // button, else the card's whole text (and where it holds).
    QString toolTipAt(const QPoint &pos, QRect *area = nullptr) const;
    // A card's rect within its cell (viewport coordinates).
    QRectF cardRectOf(const QModelIndex &index) const;
    void relayout();

signals:
    void markRequested(const QString &personId, const QString &status);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Over a card whose content is taller than the card, the wheel scrolls
    // that content first, then the grid.
    void wheelEvent(QWheelEvent *event) override;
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
// The placeholder cards' columns and shape by window width for a mode.
const QList<AttendanceGridStep> &skeletonSteps(const AttendanceCardsSetup &setup, AttendanceCardModel::Mode mode);
ShimmerSweep sweep();
} // namespace AttendanceCards
