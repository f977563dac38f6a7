#pragma once
#include "student_attendance_calls.h"
#include "ui/call_runner.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"

#include <QCoro/QCoroTask>
#include <QPainterPath>

#include <QAbstractButton>
#include <QGradientStops>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;
class ShimmerView;
struct ShimmerShape;
class ProgressRing;

// The pieces both student attendance pages are made of: painted cards in
// grids that lift under the pointer, the green bar and page column, the
// placeholders, state cards and messages.
namespace StudentParts {

QFont typeface(int pixelSize, QFont::Weight weight = QFont::Normal);
// The side margins of a page column at a window width: 32 from 1024, 24
// from 600, else 16.
int sideMargin(int windowWidth);
// The page's messages: red with an error mark, or green with a tick; 440
// wide from a 600-wide window, else across it less 16 at each side.
void showMessage(QWidget *page, const QString &text, bool success = false);

// The console lines of one call, as the program's other screens write
// theirs: the answer's status, or in plain words why no answer came or why
// it could not be read. Never the answer's words: they name students and
// teachers.
struct CallLog
{
    QString status; // "Load Teachers Response status: "
    QString failed; // "Error loading teachers: "
};
void logCall(const CallLog &log, const CallOutcome<QJsonObject> &outcome, const FailureTexts &texts);
// An answer that came but could not be read, and why.
void logUnreadable(const QString &why);

// Painting.
void fillStops(QPainter &p, const QRectF &rect, qreal radius, const QGradientStops &stops);
void softShadow(QPainter &p, const QRectF &rect, qreal radius, const QColor &color, qreal blur, qreal opacity, qreal dy = 8);
// Two large faint white circles, cut to the rounded card.
void decorCircles(QPainter &p, const QRectF &card, qreal radius, qreal opacity);
// Text cut with an ellipsis to `lines` lines of `width`; whether it was cut.
bool drawFitted(QPainter &p, const QRectF &box, const QString &text, const QFont &font, const QColor &color,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, int lines = 1);
bool fits(const QString &text, const QFont &font, qreal width, int lines = 1);
// How many of at most `lines` lines the text takes in `width`.
int linesNeeded(const QString &text, const QFont &font, qreal width, int lines);
// A student's circle: the photo from the service host's /institute/ folder
// (fetched with the session), or the initial while it comes and when it
// cannot; a gradient ring round a pale green disc.
void paintAvatar(QPainter &p, const QRectF &outer, const QString &name, const QString &imagePath, const QString &fallback,
                 qreal ring = 2, int initialPx = 18);

// One line of text (or two) that is cut with an ellipsis where it does not
// fit, its whole text then in the tooltip.
class FitLabel : public QWidget
{
    Q_OBJECT
public:
    explicit FitLabel(const QString &text = {}, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setLook(const QFont &font, const QColor &color);
    void setLines(int lines);
    void setAlignment(Qt::Alignment align);
    // Whether the whole text shows.
    bool isWhole() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // With more than one line: as many as the text needs at a width.
    bool hasHeightForWidth() const override { return m_lines > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void refreshTip();
    QString m_text;
    QColor m_color;
    int m_lines = 1;
    Qt::Alignment m_align = Qt::AlignLeft | Qt::AlignVCenter;
};

// A painted rounded button: translucent white on the green (the header's
// "Back"), filled with the screen's gradient, or white with a light edge.
class PillButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Look { Glass, Gradient, Plain };
    PillButton(const QString &text, MaterialIcon icon, Look look, QWidget *parent = nullptr);
    void setIconAfter(bool after) { m_iconAfter = after; update(); }
    void setLook(Look look)
    {
        m_look = look;
        update();
    }
    Look look() const { return m_look; }
    // Drawn in the box a gradient button of its height takes (room for the
    // shadow below, the same corners), so a row of actions lines up.
    void setMatchGradient(bool match);
    // Where its face is painted.
    QRectF face() const;
    // A spinner in place of the words (a paler fill, no shadow, no taps).
    void setWorking(bool working);
    bool isWorking() const { return m_working; }
    void setHeight(int height);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    MaterialIcon m_icon;
    Look m_look;
    bool m_iconAfter = false;
    bool m_matchGradient = false;
    bool m_working = false;
    int m_height = 40;
    ProgressRing *m_spinner = nullptr;
};

// The green bar on top of both pages: a back arrow, the title centred,
// actions at the end.
class GradientBar : public QWidget
{
    Q_OBJECT
public:
    explicit GradientBar(const QString &title, QWidget *parent = nullptr);
    void setTitle(const QString &title);
    QString title() const;
    FitLabel *titleLabel() const { return m_title; }
    QToolButton *backButton() const { return m_back; }
    QToolButton *addAction(MaterialIcon icon, const QString &tip, const QString &name);
    // Places the title again once an action shows or hides.
    void layoutActions();

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QToolButton *m_back = nullptr;
    FitLabel *m_title = nullptr;
    QWidget *m_actions = nullptr;
};

// Cards in a grid of as many columns as fit with cells at most `maxWidth`
// wide, all of one height; the grid does not scroll itself and paints only
// what shows. A card under the pointer grows about its centre (180 ms, ease
// out, from whatever size it has reached) and the pointer shows a hand.
class CardGrid : public QWidget
{
    Q_OBJECT
public:
    explicit CardGrid(QWidget *parent = nullptr);
    void setCellShape(int maxWidth, int height, int gap = 14);
    // Narrower than this, one column across the whole width (0: never).
    void setSingleColumnBelow(int width);
    void setHoverScale(qreal scale) { m_hoverScale = scale; }
    int count() const { return m_count; }
    int columns() const { return columnsFor(width()); }
    QRect cellRect(int index) const;
    int cellAt(const QPoint &pos) const;
    int hoveredCell() const { return m_hovered; }
    qreal scaleOf(int index) const { return m_scale.value(index, 1.0); }
    bool isAnimating() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Room round the cells for their shadows and their lift.
    static constexpr int kPad = 8;

signals:
    void cellClicked(int index, QPoint inCell);

protected:
    void setCount(int count);
    virtual void paintCell(QPainter &p, int index, const QRect &cell, bool hovered) const = 0;
    // Whether a press at this point of a card does something.
    virtual bool reactsAt(int index, const QPoint &inCell) const;
    virtual QString toolTipAt(int index, const QPoint &inCell) const;
    void updateCell(int index);

    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    int columnsFor(int width) const;
    void setHovered(int index);
    void animateScale(int index, qreal to);
    int m_count = 0;
    int m_maxWidth = 250;
    int m_height = 184;
    int m_gap = 14;
    int m_singleBelow = 0;
    qreal m_hoverScale = 1.035;
    int m_hovered = -1;
    int m_pressed = -1;
    QHash<int, qreal> m_scale;
    QHash<int, QPointer<QVariantAnimation>> m_motions;
};

// The teachers as gradient tiles: the initial in a circle, the name (two
// lines at most) and "View batches".
class TeacherGrid : public CardGrid
{
    Q_OBJECT
public:
    explicit TeacherGrid(QWidget *parent = nullptr);
    void setTeachers(const QList<StudentAttendance::Teacher> &teachers);
    const QList<StudentAttendance::Teacher> &teachers() const { return m_teachers; }

protected:
    void paintCell(QPainter &p, int index, const QRect &cell, bool hovered) const override;
    QString toolTipAt(int index, const QPoint &inCell) const override;

private:
    QRectF nameBox(const QRect &cell) const;
    QList<StudentAttendance::Teacher> m_teachers;
};

// A white card with a round tinted badge, a message and an optional action
// (an empty list, or a failed load with its Retry).
class StateCard : public QWidget
{
    Q_OBJECT
public:
    StateCard(QWidget *parent = nullptr);
    // What it says (it shows where its page puts it); failures are red
    // and offer `action` ("Retry").
    void present(MaterialIcon icon, const QString &message, bool failure = false, const QString &action = {});
    QString message() const;
    PillButton *actionButton() const { return m_action; }

signals:
    void actionClicked();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    MaterialIcon m_icon;
    bool m_failure = false;
    QLabel *m_message = nullptr;
    PillButton *m_action = nullptr;
};

// A short accent bar, a heading and a pill with a count.
class SectionTitle : public QWidget
{
    Q_OBJECT
public:
    explicit SectionTitle(const QString &text, QWidget *parent = nullptr);
    // None: no pill (before an answer, or when the load failed).
    void setCount(std::optional<int> count);
    std::optional<int> count() const { return m_count; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
    std::optional<int> m_count;
};

// Dims what lies under it (black at 28 %), takes every press, and shows a
// white card with a green spinner and a line.
class BlockingCover : public QWidget
{
    Q_OBJECT
public:
    explicit BlockingCover(QWidget *over);
    void showWith(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *m_card = nullptr;
    FitLabel *m_text = nullptr;
};

// A scrolling page column (the form kit's, centred, at most 1200 wide)
// with its side margins following the window's width.
// The scroll bar, when it shows, takes its room from the right margin, so
// the column is as wide as the window gives it either way.
ScrollingColumn pageColumn(int spacing = 16);
void fitColumn(const ScrollingColumn &column, int windowWidth);
// How wide a page column is in a window of that width.
int columnWidth(int windowWidth);

// The two actions of a dialog, of one height and in line.
PillButton *dialogAction(const QString &text, bool primary, const QString &name = {});

// One piece of a stage shows at a time; a change cross-fades (250 ms).
void showPiece(const QList<QWidget *> &pieces, QWidget *target);

// A painted ground under a block: a fill (one colour or a diagonal
// gradient), rounded corners (or square at the top or bottom), an edge, a
// soft shadow and, on the green, two faint circles.
class Ground : public QWidget
{
public:
    struct Look
    {
        QGradientStops fill;
        qreal radius = 20;
        QColor edge;
        QColor shadow;
        qreal shadowOpacity = 0.08;
        qreal dy = 5;
        QMargins inset; // room for the shadow
        bool circles = false;
        bool squareTop = false;
        bool squareBottom = false;
    };
    static QGradientStops solid(const QColor &color) { return {{0, color}, {1, color}}; }
    explicit Ground(Look look, QWidget *parent = nullptr);
    Look &look() { return m_look; }
    // The ground's outline inside the widget.
    QPainterPath outline() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Look m_look;
};

// An icon, or an initial, on a round or rounded tile.
class Badge : public QWidget
{
public:
    struct Look
    {
        int side = 48;
        qreal radius = -1; // a circle
        QGradientStops fill;
        QColor ring;
        QColor ink = Qt::white;
        int glyph = 24; // the icon's or the letter's size
    };
    Badge(MaterialIcon icon, Look look, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    // A translucent white tile on the green.
    static Look onGreen(int side, qreal radius, int glyph);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    MaterialIcon m_icon;
    Look m_look;
    QString m_text;
};

// The banner that opens a page: the screen's gradient, an icon, a heading
// (24 from a 600-wide window, else 20) and a line; an optional control sits
// at its end, or under the texts, stretched, in a narrower window.
class HeroBanner : public Ground
{
public:
    HeroBanner(MaterialIcon icon, const QString &title, const QString &line, QWidget *parent = nullptr);
    void setTrailing(QWidget *widget);
    // From a 600-wide window the control sits at the end of the row, when
    // the row holds it beside the texts' longest words; else under them.
    void fitTo(int windowWidth);
    bool isRow() const;
    QLabel *titleLabel() const { return m_title; }
    QLabel *lineLabel() const { return m_line; }

private:
    QBoxLayout *m_layout = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_line = nullptr;
    QWidget *m_trailing = nullptr;
};

// What both pages share: the green bar, the pale page, the teachers'
// stage (placeholders while they load, then the banner, "Select Teacher"
// and the grid, or its empty or failed state with Retry), and the calls.
class StudentPage : public QWidget
{
    Q_OBJECT
public:
    StudentPage(const QString &screenName, const QString &title, const StudentAttendance::Calls &calls, QWidget *parent = nullptr);
    GradientBar *bar() const { return m_bar; }
    HeroBanner *banner() const { return m_banner; }
    TeacherGrid *teacherGrid() const { return m_teacherGrid; }
    StateCard *teacherState() const { return m_teacherState; }
    SectionTitle *sectionTitle() const { return m_section; }
    ShimmerView *teacherPlaceholder() const { return m_teacherPlaceholder; }
    bool showsTeacherPlaceholder() const;
    const QList<StudentAttendance::Teacher> &teachers() const { return m_teachers; }
    QCoro::Task<> loadTeachers();

protected:
    // A teacher's students by batch, or why not (an empty answer is none
    // found); `dropped` when the page went or the session ended.
    struct Fetched
    {
        std::optional<StudentAttendance::Batches> batches;
        QString failure;
        bool dropped = true;
    };
    QCoro::Task<Fetched> fetchBatches(QString teacherId);
    // The teachers' banner, and how high its placeholder is at a window width.
    void setBanner(HeroBanner *banner, std::function<qreal(int windowWidth)> placeholderHeight);
    QWidget *bodyArea() const { return m_bodyArea; }
    QWidget *teacherStage() const { return m_teacherStage; }
    const StudentAttendance::Calls &calls() const { return m_callSet; }
    virtual void chooseTeacher(int index) = 0;
    virtual void fitToWidth(int windowWidth);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *) override;

    CallRunner m_calls;

private:
    const StudentAttendance::Calls &m_callSet;
    GradientBar *m_bar = nullptr;
    QWidget *m_bodyArea = nullptr;
    QWidget *m_teacherStage = nullptr;
    ScrollingColumn m_placeholderColumn;
    ScrollingColumn m_teacherColumn;
    ShimmerView *m_teacherPlaceholder = nullptr;
    HeroBanner *m_banner = nullptr;
    SectionTitle *m_section = nullptr;
    TeacherGrid *m_teacherGrid = nullptr;
    StateCard *m_teacherState = nullptr;
    std::function<qreal(int)> m_placeholderHeight;
    QList<StudentAttendance::Teacher> m_teachers;
    bool m_teachersLoading = true;
    bool m_started = false;
};

// The band of light the placeholders are swept with (#E0E8E4, #F7FAF8,
// #E0E8E4, moving left one width per 1500 ms).
ShimmerView *placeholder(std::function<ShimmerShape(qreal width)> layout, QWidget *parent = nullptr);
// The cells of a grid of cards (the CardGrid rule) `width` wide, from `top`.
QList<QRectF> gridCells(qreal width, qreal top, int count, int maxWidth, int height, int gap = 14);
// Six teacher placeholders in the teacher grid's layout, from `top`.
void teacherPlaceholders(ShimmerShape &shape, qreal width, qreal top);
void placeholderCard(ShimmerShape &shape, const QRectF &rect, qreal radius = 20);
void placeholderBlock(ShimmerShape &shape, const QRectF &rect, qreal radius = 8);

} // namespace StudentParts
