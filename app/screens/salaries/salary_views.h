#pragma once
#include "ui/icons.h"
#include "ui/shimmer.h"
#include "ui/tokens.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>

class QGridLayout;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SectionCard;

// What the salary pages draw alike: their navy look, the avatar, the navy
// header with the net salary, the attendance tiles, the breakdown's rows,
// the day rows, the centred state message and the placeholders.
namespace SalaryViews {

inline const QColor navy{0x02, 0x2F, 0x40};
inline const QColor teal{0x0F, 0x76, 0x6E};
inline const QColor ink{0x0F, 0x2A, 0x37};
inline const QColor grey{0x5B, 0x6B, 0x78};
inline const QColor green{0x04, 0x78, 0x57};
inline const QColor red{0xB9, 0x1C, 0x1C};
inline const QColor amber{0xB4, 0x53, 0x09};

// A message of the salary pages: red for a failure, green else; a new one
// replaces the one on show.
void toast(QWidget *context, const QString &text, bool error);

// The pages' accent: navy running into teal.
const Tokens::Accent &accent();

// The placeholder band: grey with a lighter band sweeping left to right
// every 1300 ms; on the navy header (`onDark`) white at 10 % and 24 %.
const ShimmerSweep &sweep(bool onDark = false);

// The app bar's refresh: an icon named by its tooltip "Refresh".
QToolButton *refreshButton();
// A search field's leading search icon.
void leadWithSearchIcon(QLineEdit *field);
// A filled navy button with white words (an icon beside them when given).
void makeNavy(QPushButton *button, MaterialIcon icon = {});

// The photo in a circle, or the initials on a navy-to-teal circle while it
// loads, without one or when it fails.
void paintAvatar(QPainter *painter, const QRectF &circle, const QString &name, const QString &path);

// The avatar as a widget, drawn again when its picture arrives.
class Avatar : public QWidget
{
    Q_OBJECT
public:
    explicit Avatar(int size, QWidget *parent = nullptr);
    void setPerson(const QString &name, const QString &imagePath);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_name, m_path;
};

// A panel of the salary pages' navy running deeper to the lower right,
// with rounded corners: the ground of their headers.
class NavyPanel : public QWidget
{
    Q_OBJECT
public:
    explicit NavyPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// A figure on the navy header: its caption over its value (shrunk to fit
// its box), or, while it loads, a block swept by the white band.
class Figure : public QWidget
{
    Q_OBJECT
public:
    explicit Figure(const QString &caption, QWidget *parent = nullptr);
    void setValue(const QString &value);
    QString value() const;
    // Loading: the block in the value's place; else the value.
    void setLoading(bool loading);
    bool isLoading() const;
    ShimmerView *placeholder() const { return m_placeholder; }

private:
    QLabel *m_value = nullptr;
    ShimmerView *m_placeholder = nullptr;
};

// One line of text cut with an ellipsis where it is too long; the whole
// text as its tip.
class OneLine : public QLabel
{
    Q_OBJECT
public:
    explicit OneLine(QWidget *parent = nullptr);
    void setWhole(const QString &text);
    QString whole() const { return m_whole; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void cut();
    QString m_whole;
};

// The navy header of a salary: the avatar, the name and position, the
// period chip (pressable where the page lets the period change), "NET
// SALARY" over the amount, and "Saved on" where the salary was saved.
class Hero : public NavyPanel
{
    Q_OBJECT
public:
    explicit Hero(QWidget *parent = nullptr);
    void setPerson(const QString &name, const QString &imagePath, const QString &position);
    void setPeriod(const QString &text);
    void setNet(const QString &amount);
    // Empty: no line.
    void setSavedOn(const QString &date);
    QPushButton *periodChip() const { return m_chip; }
    QLabel *netLabel() const { return m_net; }
    OneLine *nameLabel() const { return m_name; }

private:
    Avatar *m_avatar = nullptr;
    OneLine *m_name = nullptr;
    QLabel *m_position = nullptr;
    QPushButton *m_chip = nullptr;
    QLabel *m_net = nullptr;
    QLabel *m_saved = nullptr;
};

// A white card opening with an icon badge and a title (and a text at the
// end of the title line when given).
SectionCard *card(MaterialIcon icon, const QString &title, QLabel *trailing = nullptr);

// "Attendance summary": twelve tiles, three a row, each its value in its
// colour (shrunk to fit) over its label, on its colour at 8 %. The value
// labels are named by their keys ("present_days", ...).
class Tiles : public QWidget
{
    Q_OBJECT
public:
    explicit Tiles(QWidget *parent = nullptr);
    // The values under the tiles' keys.
    void fill(const QJsonObject &values);
    QString valueOf(const QString &key) const;

private:
    QList<QLabel *> m_values;
};

// One row of a breakdown: the label (with a smaller grey line under it when
// given) at the left, the value at the right.
struct Row
{
    QString label;
    QString value;
    QString sub;
    bool bold = false;
    qreal size = 14.5;
    QColor color; // the value's; invalid: the dark text colour
};
// The rows into a grid of two columns from `row` on; an empty label and
// value: a divider. The row after the last.
int addRows(QGridLayout *grid, int row, const QList<Row> &rows);
// Removes every row of a grid.
void clearGrid(QGridLayout *grid);

// "Daily attendance": a card closed at first, its title carrying the count
// of days; opened, one tinted row per day with its status, "Late" and
// overtime chips and the times under them.
class DailyAttendance : public QWidget
{
    Q_OBJECT
public:
    // `emptyText`: what an opened list of no days says (none when empty).
    explicit DailyAttendance(const QString &emptyText = {}, QWidget *parent = nullptr);
    void fill(const QJsonArray &days);
    QToolButton *toggle() const { return m_toggle; }
    int rowCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_emptyText;
    SectionCard *m_box = nullptr;
    QToolButton *m_toggle = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_days = nullptr;
};

// Rows of the salary lists painted as white cards that rise and fade in one
// after another whenever rows arrive (the later ones a little later, the
// delay starting again every `modulo` rows). A list's painter gives the
// card's inside.
class CardRows : public QStyledItemDelegate
{
public:
    CardRows(QListView *list, int height, int recordRole, int modulo = 1000);
    // Rows from `fromRow` on came: they enter; the rows above stay as they are.
    void enter(int fromRow = 0);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Whether a placeholder row (a next page on its way) is being swept now.
    bool isSweeping() const { return m_sweepTimer->isActive(); }

protected:
    // A record's row this wide, this tall (none: the height given).
    virtual int rowHeight(const QJsonObject &record, int width, const QFont &font) const
    {
        Q_UNUSED(record);
        Q_UNUSED(width);
        Q_UNUSED(font);
        return m_height;
    }
    virtual void paintInside(QPainter *painter, const QRectF &card, const QJsonObject &record,
                             const QStyleOptionViewItem &option) const = 0;
    // A placeholder row's blocks on its card, swept by the grey band.
    virtual QList<ShimmerShape::Block> placeholderBlocks(const QRectF &card) const
    {
        Q_UNUSED(card);
        return {};
    }
    QListView *list() const { return m_list; }

private:
    static constexpr int kLongest = 640;
    static bool hasPlaceholderRow(const QAbstractItemModel *model);
    QListView *m_list;
    int m_height;
    int m_role;
    int m_modulo;
    int m_from = 0;
    qreal m_elapsed = kLongest;
    QTimer *m_sweepTimer;
    QElapsedTimer m_sweepClock;
};

// A small pill as a card paints it: the icon when given, then the words,
// on the colour at 10 %; gives its width.
qreal paintPill(QPainter *painter, const QPointF &at, const QString &words, const QColor &color, const QFont &font,
                MaterialIcon icon = {});

// A centred state: its icon in a tinted circle, the title, the message and
// "Try again" when the state offers it.
class StateMessage : public QWidget
{
    Q_OBJECT
public:
    explicit StateMessage(QWidget *parent = nullptr);
    void show(char16_t icon, const QColor &color, const QString &title, const QString &message, bool retry);
    QString title() const;
    QString message() const;
    QPushButton *retryButton() const { return m_retry; }

signals:
    void retryRequested();

private:
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_retry = nullptr;
};

// A page's placeholder while it loads: the header's block, a card of a
// title bar over three rows of three tiles, a card of a title bar over five
// label and value bars, and a closing bar where the page ends with one; at
// most as wide as the page's column, centred.
ShimmerShape pageShape(qreal width, qreal heroHeight, bool closingBar);

// A salary page's views while its content is not there: its placeholder
// (index 0, swept and still) and its state message (index 1); the page
// adds its content after them.
struct PageStack
{
    QStackedWidget *stack = nullptr;
    ShimmerView *placeholder = nullptr;
    StateMessage *state = nullptr;
};
PageStack pageStack(const QString &placeholderName, qreal heroHeight, bool closingBar);

} // namespace SalaryViews
