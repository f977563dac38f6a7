/*
 * Leads from a teacher to a batch time, to a student, to that student's month of attendance, as
 * four stage pages of which goTo shows one. fetchStudents gets the batches with their students in
 * one go, so choosing a batch only looks up a list, while loadMonth makes a call for each month
 * opened. Both are coroutines that compare m_selection after waiting, and new choices and steps
 * back raise it, so late answers are dropped. Callers set the state fields first and then call
 * goTo, which reads them to pick placeholder, content or message. The grids paint their own cards
 * and report clicks by index.
 */
#include "student_attendance_view_page.h"
#include "core/formats.h"
#include "ui/lists/list_failure.h"

#include "student_attendance_look.h"
#include "student_month_view.h"
#include "ui/glass/glass_dialog.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/shimmer.h"
#include "ui/theme.h"

#include "core/clock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Hue = Tokens::StudentAttendance;
using StudentAttendance::Student;

namespace {

// The month is taken from the local date, so around midnight at a month's end it follows the
// user's calendar: 23:30 UTC on 31 January is already February at UTC+5.
QString viewMonthNow()
{
    return StudentAttendance::monthKey(Clock::now().toLocalTime().date());
}




// A stage's column: centred, at most 1200 wide, side margins by the window.
QWidget *stageColumn(QWidget **column, QVBoxLayout **layout)
{
    // The caller gets the outer host back and fills the inner column through the two out pointers.
    // The host's side margins are only a start, as fitToWidth sets them again from the window's
    // width.
    auto *host = new QWidget;
    auto *centre = new QHBoxLayout(host);
    centre->setContentsMargins(16, 16, 16, 0);
    *column = new QWidget(host);
    (*column)->setMaximumWidth(1200);
    *layout = new QVBoxLayout(*column);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(16);
    centre->addWidget(*column);
    return host;
}

// Wraps a grid, or a stage's placeholder, so that it scrolls up and down only. The scroll area
// takes ownership of the page and, through it, of the widget passed in.
QScrollArea *gridScroll(QWidget *grid)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setStyleRole(scroll, QStringLiteral("formScroll"));
    auto *page = new QWidget;
    Theme::setStyleRole(page, QStringLiteral("formScrollPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 16);
    column->addWidget(grid);
    // The stretch takes the spare height, so a grid with few rows stays at the top instead of
    // being spread over the viewport.
    column->addStretch();
    scroll->setWidget(page);
    return scroll;
}

} // namespace

// ---- BatchGrid ----

BatchGrid::BatchGrid(QWidget *parent) : StudentParts::CardGrid(parent)
{
    setObjectName(QStringLiteral("batchGrid"));
    setCellShape(240, 176);
}

void BatchGrid::setBatches(const StudentAttendance::Batches &batches)
{
    // m_counts is built in the order of m_times, so one cell index reads both lists. The count is
    // set last, when both lists already hold the new batches; paintCell indexes m_times without a
    // check and relies on the count matching it.
    m_times = batches.times;
    m_counts.clear();
    for (const QString &t : m_times)
        m_counts.append(int(batches.students.value(t).size()));
    setCount(int(m_times.size()));
}

void BatchGrid::paintCell(QPainter &p, int index, const QRect &cell, bool) const
{
    const QString &time = m_times.at(index);
    const int hour = StudentAttendance::batchHour(time);
    // The hour alone picks colours and icon, and the limits belong to the later group: 11 is
    // morning, 12 and 15 are afternoon, 16 is evening. The icon line below repeats the same limits
    // and must change with this one.
    const auto &[dark, light] = hour < 12 ? Hue::morning : hour < 16 ? Hue::afternoon : Hue::evening;
    const MaterialIcon icon(hour < 12 ? 0xe430 : hour < 16 ? 0xe1ac : 0xea46);
    const QRectF card(cell);
    StudentParts::softShadow(p, card, 20, dark, 18, 0.30, 8);
    StudentParts::fillStops(p, card, 20, {{0, dark}, {1, light}});
    StudentParts::decorCircles(p, card, 20, 0.12);
    const QRectF tile(card.left() + 18, card.top() + 18, 46, 46);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 56));
    p.drawRoundedRect(tile, 14, 14);
    icon.paint(p, tile, Qt::white, 26);
    // The rows are fixed offsets for a card 176 high: tile 18 to 64, time 74 to 102, student count
    // 102 to 122, pill 134 to 160. Changing the cell height moves only the pill, which hangs from
    // the bottom edge.
    StudentParts::drawFitted(p, QRectF(card.left() + 18, card.top() + 74, card.width() - 36, 28), StudentAttendance::formatTime(time),
               StudentParts::typeface(22, QFont::ExtraBold), Qt::white);
    StudentParts::drawFitted(p, QRectF(card.left() + 18, card.top() + 102, card.width() - 36, 20),
               Formats::counted(QStringLiteral("%1 students"), m_counts.value(index)), StudentParts::typeface(13, QFont::DemiBold), QColor(255, 255, 255, 230));
    const QFont tagFont = StudentParts::typeface(12, QFont::DemiBold);
    const QString tag = QStringLiteral("View students");
    // The 40 added to the text's width hold the padding and the arrow. A text 80 wide gives a pill
    // of 120, of which the label may use 120 - 12 - 22 = 86, and the arrow starts at 96, clear of
    // the text's end at 92. On a narrow card the pill stops at the card's inner width and
    // drawFitted has to fit the label into less.
    const qreal tagWidth = qMin(QFontMetricsF(tagFont).horizontalAdvance(tag) + 16 + 24, card.width() - 36);
    const QRectF pill(card.left() + 18, card.bottom() - 42, tagWidth, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(pill, 13, 13);
    StudentParts::drawFitted(p, pill.adjusted(12, 0, -22, 0), tag, tagFont, Qt::white);
    MaterialIcon(0xe5c8).paint(p, QRectF(pill.right() - 24, pill.top() + 4, 18, 18), Qt::white, 16);
}

// ---- StudentPickGrid ----

StudentPickGrid::StudentPickGrid(QWidget *parent) : StudentParts::CardGrid(parent)
{
    setObjectName(QStringLiteral("studentPickGrid"));
    setCellShape(460, 82);
    setHoverScale(1.015);
    // Avatars are painted from the image store, so a change there repaints the grid. qOverload<>()
    // picks the update() without arguments from its overloads.
    connect(&ImageStore::instance(), &ImageStore::changed, this, qOverload<>(&QWidget::update));
}

void StudentPickGrid::setStudents(const QList<Student> &students)
{
    // The list is replaced before the count, since paintCell and toolTipAt index m_students
    // directly and need every index below the count to exist.
    m_students = students;
    setCount(int(students.size()));
}

namespace {

QString pickLine(const Student &s)
{
    return QStringLiteral("Roll: %1 | %2").arg(s.roll, s.course);
}

// The name's box, shared by paintCell and toolTipAt so that the tooltip judges the same space the
// text is drawn in. It starts after margin, avatar and gap (14 + 50 + 12 = 76) and leaves 56 at
// the right for gap, arrow and margin, so a card 460 wide gives the text 328.
QRectF pickName(const QRectF &card)
{
    return QRectF(card.left() + 14 + 50 + 12, card.top() + 16, card.width() - 14 - 50 - 12 - 14 - 32 - 10, 24);
}

} // namespace

void StudentPickGrid::paintCell(QPainter &p, int index, const QRect &cell, bool hovered) const
{
    const Student &s = m_students.at(index);
    // The half pixel inset puts the one pixel border on whole pixels, which keeps it sharp.
    const QRectF card = QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5);
    StudentParts::softShadow(p, card, 18, Hue::deep, 12, hovered ? 0.12 : 0.05, 4);
    p.setPen(QPen(hovered ? Hue::green : Hue::edge, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 18, 18);
    StudentParts::paintAvatar(p, QRectF(card.left() + 14, card.center().y() - 25, 50, 50), s.name, s.imagePath, QStringLiteral("S"));
    const QRectF name = pickName(card);
    StudentParts::drawFitted(p, name, s.name, StudentParts::typeface(16, QFont::Bold), Hue::ink);
    // The second line is the name's box moved down by its own height and made 4 lower, so it runs
    // from 40 to 60 below the card's top.
    StudentParts::drawFitted(p, name.translated(0, 24).adjusted(0, 0, 0, -4), pickLine(s), StudentParts::typeface(13), Hue::muted);
    const QRectF arrow(card.right() - 14 - 32, card.center().y() - 16, 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(Hue::wash);
    p.drawEllipse(arrow);
    MaterialIcon(0xe5e1).paint(p, arrow, Hue::deep, 16);
}

QString StudentPickGrid::toolTipAt(int index, const QPoint &) const
{
    const Student &s = m_students.at(index);
    // Only the width matters here, so the cell is measured at the origin. The fonts must be the
    // ones paintCell uses, or the tooltip would show for text that fits or be missing for text
    // that was cut.
    const QRectF name = pickName(QRectF(QRect(QPoint(), cellRect(index).size())));
    if (!StudentParts::fits(s.name, StudentParts::typeface(16, QFont::Bold), name.width()) || !StudentParts::fits(pickLine(s), StudentParts::typeface(13), name.width()))
        return s.name + QLatin1Char('\n') + pickLine(s);
    return {};
}

// ---- StageHeader ----

StageHeader::StageHeader(MaterialIcon icon, const QString &title, QWidget *parent) : QWidget(parent), m_icon(icon)
{
    StudentParts::Ground::Look look;
    look.fill = Hue::screenStops();
    look.radius = 22;
    look.shadow = Hue::deep;
    look.shadowOpacity = 0.16;
    // The 6 at the bottom keeps the painted ground short of the widget's edge, which leaves space
    // for its shadow. The row's bottom margin adds the same 6 so that the contents stay centred on
    // the ground.
    look.inset = QMargins(0, 0, 0, 6);
    look.circles = true;
    auto *ground = new StudentParts::Ground(look, this);
    ground->setObjectName(QStringLiteral("stageGround"));
    // The ground is a plain child outside the layout: it is lowered to lie behind the texts and
    // button, lets mouse events through, and gets its size from resizeEvent.
    ground->lower();
    ground->setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("stageHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 16, 18, 16 + 6);
    row->setSpacing(14);
    row->addWidget(new StudentParts::Badge(icon, StudentParts::Badge::onGreen(48, 14, 25), this));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new StudentParts::FitLabel(title, this);
    m_title->setObjectName(QStringLiteral("stageTitle"));
    m_title->setLook(StudentParts::typeface(19, QFont::Bold), Qt::white);
    m_title->setLines(2); // a narrow window wraps the title rather than cutting it
    m_subtitle = new StudentParts::FitLabel(QString(), this);
    m_subtitle->setObjectName(QStringLiteral("stageSubtitle"));
    m_subtitle->setLook(StudentParts::typeface(14, QFont::Medium), QColor(255, 255, 255, 220));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    m_back = new StudentParts::PillButton(QStringLiteral("Back"), MaterialIcon(0xe5c4), StudentParts::PillButton::Look::Glass, this);
    m_back->setObjectName(QStringLiteral("stageBack"));
    m_back->setHeight(38);
    connect(m_back, &StudentParts::PillButton::clicked, this, &StageHeader::backRequested);
    row->addWidget(m_back);
}

void StageHeader::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}

QString StageHeader::title() const
{
    return m_title->text();
}

QString StageHeader::subtitle() const
{
    return m_subtitle->text();
}

void StageHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The ground is found by its object name, so the name given in the constructor has to stay the
    // same as here. The result is used without a check because the constructor always creates it.
    findChild<QWidget *>(QStringLiteral("stageGround"))->setGeometry(rect());
}

// ---- StudentAttendanceViewPage ----

StudentAttendanceViewPage::StudentAttendanceViewPage(QWidget *parent)
    : StudentPage(QStringLiteral("AttendanceViewScreen"), QStringLiteral("View Attendance"), StudentAttendance::viewCalls(), parent)
{
    m_month = viewMonthNow();
    connect(bar(), &StudentParts::GradientBar::backRequested, this, &StudentAttendanceViewPage::back);
    m_changeMonth = bar()->addAction(MaterialIcon(0xe935), QStringLiteral("Change Month"), QStringLiteral("changeMonth"));
    // The action only makes sense with a month open, and goTo shows it for that stage alone.
    m_changeMonth->hide();
    connect(m_changeMonth, &QToolButton::clicked, this, &StudentAttendanceViewPage::pickMonth);
    setBanner(new StudentParts::HeroBanner(MaterialIcon(0xf092), QStringLiteral("View Attendance"),
                                           QStringLiteral("Choose a teacher, then a batch and student to see monthly attendance.")),
              [](int) { return 120; });
    m_stagePages[Teachers] = teacherStage();
    // The cast is unchecked and relies on the body area having a QVBoxLayout; the three pages made
    // below are appended to it.
    auto *stages = static_cast<QVBoxLayout *>(bodyArea()->layout());

    // Batches, students, month: the head over what the stage shows.
    const struct
    {
        Stage stage;
        MaterialIcon icon;
        QString title;
    } heads[] = {{Batches, MaterialIcon(0xe8b5), QStringLiteral("Select Batch Time")},
                 {Students, MaterialIcon(0xf233), QStringLiteral("Select Student")},
                 {Month, MaterialIcon(0xe6b1), QStringLiteral("Student Attendance")}};
    for (const auto &h : heads) {
        QVBoxLayout *layout = nullptr;
        QWidget *page = stageColumn(&m_columns[h.stage], &layout);
        m_headers[h.stage] = new StageHeader(h.icon, h.title, m_columns[h.stage]);
        connect(m_headers[h.stage], &StageHeader::backRequested, this, &StudentAttendanceViewPage::back);
        layout->addWidget(m_headers[h.stage]);
        m_stagePages[h.stage] = page;
        // Hidden from the start, because goTo calls showPiece only when the stage changes or its
        // page is hidden, and the first call may find the teacher page already up.
        page->hide();
        stages->addWidget(page);
    }
    // The batch and student placeholders: cards in the grid's layout.
    m_placeholders[Batches] = StudentParts::placeholder([](qreal width) {
        ShimmerShape shape;
        // The cell size repeats the one BatchGrid sets, and the student placeholder below repeats
        // StudentPickGrid's 460 by 82. They must change together, or the cards would jump when the
        // real grid replaces them.
        for (const QRectF &r : StudentParts::gridCells(width, 0, 4, 240, 176)) {
            StudentParts::placeholderCard(shape, r);
            StudentParts::placeholderBlock(shape, QRectF(r.left() + 18, r.top() + 18, 46, 46), 14);
            StudentParts::placeholderBlock(shape, QRectF(r.left() + 18, r.top() + 80, qMin(120.0, r.width() - 36), 20));
            StudentParts::placeholderBlock(shape, QRectF(r.left() + 18, r.bottom() - 42, qMin(110.0, r.width() - 36), 26), 13);
            // The shape's height grows to the lowest card, plus one for its edge. Without it the
            // scroll area would not know how tall the placeholder is.
            shape.height = qMax(shape.height, r.bottom() + 1);
        }
        return shape;
    });
    m_placeholders[Students] = StudentParts::placeholder([](qreal width) {
        ShimmerShape shape;
        for (const QRectF &r : StudentParts::gridCells(width, 0, 6, 460, 82)) {
            StudentParts::placeholderCard(shape, r, 18);
            StudentParts::placeholderBlock(shape, QRectF(r.left() + 14, r.center().y() - 25, 50, 50), 25);
            StudentParts::placeholderBlock(shape, QRectF(r.left() + 76, r.top() + 20, qMin(160.0, r.width() - 140), 16));
            StudentParts::placeholderBlock(shape, QRectF(r.left() + 76, r.top() + 46, qMin(220.0, r.width() - 140), 12));
            StudentParts::placeholderBlock(shape, QRectF(r.right() - 46, r.center().y() - 16, 32, 32), 16);
            shape.height = qMax(shape.height, r.bottom() + 1);
        }
        return shape;
    });
    // The month's placeholders: details and share at the left of a wide
    // page, the table beside them; one column when narrow.
    m_placeholders[Month] = StudentParts::placeholder([this](qreal width) {
        ShimmerShape shape;
        // The page's own width decides here, not the column width passed in, with the same limit
        // of 900 that fitToWidth uses for the real month view.
        const bool wide = this->width() >= 900;
        const qreal leftWidth = wide ? 380 : width;
        // Four rows of 52, a button of 46 and 18 of padding above and below make 290. The rows
        // start at 18, 70, 122 and 174, and the button takes 226 to 272.
        QRectF details(0, 0, leftWidth, 4 * 52 + 46 + 36);
        StudentParts::placeholderCard(shape, details, 22);
        for (int i = 0; i < 4; ++i) {
            const qreal y = details.top() + 18 + i * 52;
            StudentParts::placeholderBlock(shape, QRectF(18, y, 90, 12));
            StudentParts::placeholderBlock(shape, QRectF(18, y + 20, leftWidth - 36, 16));
        }
        StudentParts::placeholderBlock(shape, QRectF(18, details.bottom() - 18 - 46, leftWidth - 36, 46), 16);
        const QRectF share(0, details.bottom() + 16, leftWidth, 124);
        StudentParts::placeholderCard(shape, share, 22);
        StudentParts::placeholderBlock(shape, QRectF(20, share.top() + 20, 84, 84), 42);
        StudentParts::placeholderBlock(shape, QRectF(124, share.top() + 40, qMin(170.0, leftWidth - 150), 16));
        StudentParts::placeholderBlock(shape, QRectF(124, share.top() + 68, qMin(120.0, leftWidth - 150), 12));
        const QRectF table = wide ? QRectF(leftWidth + 20, 0, width - leftWidth - 20, 44 + 8 * 46)
                                  : QRectF(0, share.bottom() + 22, width, 44 + 8 * 46);
        StudentParts::placeholderCard(shape, table, 22);
        // The table's columns share the inner width as 2 : 1 : 2. At a column width of 1200 the
        // table is 1200 - 380 - 20 = 800 wide and a unit is 768 / 5 = 153.6; the last block is
        // placed from the right edge instead.
        const qreal unit = (table.width() - 32) / 5;
        for (int i = 0; i < 8; ++i) {
            const qreal y = table.top() + 44 + i * 46 + 16;
            StudentParts::placeholderBlock(shape, QRectF(table.left() + 16, y, qMin(unit * 2 - 12, 110.0), 14));
            StudentParts::placeholderBlock(shape, QRectF(table.left() + 16 + unit * 2, y, qMin(unit - 8, 40.0), 14));
            StudentParts::placeholderBlock(shape, QRectF(table.right() - 16 - qMin(unit * 2, 84.0), y - 4, qMin(unit * 2, 84.0), 22), 11);
        }
        // Either side can be the taller one. On a wide page the share card ends at 430 and the
        // table at 412, giving 431; on a narrow page the table stands below, from 452 to 864,
        // giving 865.
        shape.height = qMax(table.bottom(), share.bottom()) + 1;
        return shape;
    });
    m_batchGrid = new BatchGrid;
    connect(m_batchGrid, &BatchGrid::cellClicked, this, [this](int i) { chooseBatch(i); });
    m_studentGrid = new StudentPickGrid;
    connect(m_studentGrid, &StudentPickGrid::cellClicked, this, [this](int i) { chooseStudent(i); });
    m_scrolls[Batches] = gridScroll(m_batchGrid);
    m_scrolls[Students] = gridScroll(m_studentGrid);
    m_monthView = new StudentMonthView;
    connect(m_monthView, &StudentMonthView::shiftRequested, this, &StudentAttendanceViewPage::shiftMonth);
    connect(m_monthView, &StudentMonthView::currentRequested, this, [this] { setMonth(viewMonthNow()); });
    connect(m_monthView, &StudentMonthView::pickRequested, this, &StudentAttendanceViewPage::pickMonth);
    // Retry uses the id last asked for, since m_studentId is set only after a month has loaded and
    // may still be 0 when the first load fails.
    connect(m_monthView, &StudentMonthView::retryRequested, this, [this] { loadMonth(m_wantedId); });
    // Each column holds its placeholder and its content one above the other, and goTo leaves one
    // of them showing. The month has no state card because StudentMonthView shows its failure
    // itself.
    for (Stage s : {Batches, Students, Month}) {
        auto *layout = static_cast<QVBoxLayout *>(m_columns[s]->layout());
        m_placeholderShells[s] = gridScroll(m_placeholders[s]);
        layout->addWidget(m_placeholderShells[s], 1);
        if (s == Month) {
            layout->addWidget(m_monthView, 1);
        } else {
            layout->addWidget(m_scrolls[s], 1);
            m_states[s] = new StudentParts::StateCard(m_columns[s]);
            layout->addWidget(m_states[s]);
            // With the scroll area hidden, this stretch takes the free height and keeps the state
            // card at the top of the column.
            layout->addStretch();
        }
    }
    m_states[Teachers] = teacherState();
    connect(m_states[Batches], &StudentParts::StateCard::actionClicked, this, [this] {
        if (m_teacher)
            fetchStudents(*m_teacher);
    });
    m_cover = new StudentParts::BlockingCover(bodyArea());
    // Comes last because goTo reads the pages, headers, scroll areas and state cards built above.
    goTo(Teachers);
}

ShimmerView *StudentAttendanceViewPage::shownPlaceholder() const
{
    if (m_stage == Teachers)
        return showsTeacherPlaceholder() ? teacherPlaceholder() : nullptr;
    // isHidden tells what was hidden on purpose, while isVisible would also be false as long as
    // the window itself is not shown.
    return !m_placeholderShells[m_stage]->isHidden() ? m_placeholders[m_stage] : nullptr;
}

void StudentAttendanceViewPage::fitToWidth(int windowWidth)
{
    // The checks below skip parts that do not exist yet, so a call during construction does no
    // harm.
    StudentPage::fitToWidth(windowWidth);
    for (Stage s : {Batches, Students, Month})
        if (m_stagePages[s])
            m_stagePages[s]->layout()->setContentsMargins(StudentParts::sideMargin(windowWidth), 16,
                                                          StudentParts::sideMargin(windowWidth), 0);
    if (m_monthView)
        m_monthView->setWide(windowWidth >= 900);
    if (m_placeholders[Month]) {
        // The month placeholder's shape depends on the page's width, so it is asked for a new size
        // and a repaint here rather than waiting for a resize of its own.
        m_placeholders[Month]->updateGeometry();
        m_placeholders[Month]->update();
    }
}

QString StudentAttendanceViewPage::title() const
{
    switch (m_stage) {
    case Teachers: return QStringLiteral("View Attendance");
    case Batches: return QStringLiteral("Select Batch Time");
    case Students: return QStringLiteral("Select Student");
    case Month: return QStringLiteral("Student Attendance");
    }
    // Reached only by a value outside the four stages.
    return {};
}

void StudentAttendanceViewPage::goTo(Stage stage)
{
    // Also called for the stage already in view, to bring its content into line with changed
    // state. The page switch is then skipped unless the page is hidden, but title, action and
    // content are set again.
    const Stage before = m_stage;
    m_stage = stage;
    bar()->setTitle(title());
    m_changeMonth->setVisible(stage == Month);
    bar()->layoutActions();
    if (before != stage || m_stagePages[stage]->isHidden())
        StudentParts::showPiece({m_stagePages[0], m_stagePages[1], m_stagePages[2], m_stagePages[3]}, m_stagePages[stage]);
    // What the stage shows: placeholders while its load runs, else its content.
    switch (stage) {
    case Teachers:
        break;
    case Batches:
    case Students: {
        // A running fetch comes before a message, and a message before the grid. The "showing"
        // property records that the card is wanted, apart from whether it is visible, since
        // showPiece changes the visibility.
        QWidget *content = m_scrolls[stage];
        if (m_fetching)
            content = m_placeholderShells[stage];
        else if (m_states[stage]->property("showing").toBool())
            content = m_states[stage];
        StudentParts::showPiece({m_placeholderShells[stage], m_scrolls[stage], m_states[stage]}, content);
        break;
    }
    case Month:
        StudentParts::showPiece({m_placeholderShells[Month], m_monthView}, m_loading ? m_placeholderShells[Month] : m_monthView);
        break;
    }
}

void StudentAttendanceViewPage::chooseTeacher(int index)
{
    if (index >= 0 && index < teachers().size())
        fetchStudents(teachers().at(index));
}

// Opens the batch stage at once with placeholders and fills it when the answer comes. A QCoro task
// runs up to its first wait before the caller goes on, so the reset below is done when the click
// handler returns. The teacher is taken by value: it has to outlive the wait, and Retry passes in
// *m_teacher, which is assigned here.
QCoro::Task<> StudentAttendanceViewPage::fetchStudents(StudentAttendance::Teacher teacher)
{
    // The page can be destroyed during the wait. The pointer then turns null and has to be tested
    // before any member is read, which is why it stands first in the condition after the wait.
    QPointer<StudentAttendanceViewPage> self(this);
    const quint64 selection = ++m_selection;
    m_fetching = true;
    m_teacher = teacher;
    m_batches = {};
    m_batch.clear();
    m_studentId = 0;
    m_states[Batches]->setProperty("showing", false);
    m_headers[Batches]->setSubtitle(teacher.name);
    goTo(Batches);
    const Fetched fetched = co_await fetchBatches(teacher.id);
    // An answer for a teacher no longer chosen changes nothing.
    if (!self || fetched.dropped || selection != m_selection)
        co_return;
    // Cleared only for the current selection. A superseded fetch returns above and leaves the flag
    // to whatever replaced it: a newer fetch, or goBackToTeachers, which clears it itself.
    m_fetching = false;
    if (!fetched.batches) {
        // m_batches is still empty from the reset above, which is what makes showBatches put this
        // card up instead of the grid.
        m_states[Batches]->present(MaterialIcon(0xe001), fetched.failure, true, QStringLiteral("Retry"));
    } else {
        m_batches = *fetched.batches;
        // value(0) gives an empty time for an empty list, where at(0) would fail.
        m_batch = m_batches.times.value(0);
        if (m_batches.isEmpty()) {
            m_states[Batches]->present(MaterialIcon(0xe8b5), QStringLiteral("No batch times found"));
            StudentParts::showMessage(this, StudentAttendance::Texts::noStudents);
        }
    }
    showBatches();
}

void StudentAttendanceViewPage::showBatches()
{
    m_batchGrid->setBatches(m_batches);
    // An empty list counts as a result only once the fetch is over. fetchStudents therefore clears
    // m_fetching before it calls this.
    m_states[Batches]->setProperty("showing", !m_fetching && m_batches.isEmpty());
    if (m_stage == Batches)
        goTo(Batches);
}

void StudentAttendanceViewPage::chooseBatch(int index)
{
    if (index < 0 || index >= m_batches.times.size())
        return;
    // The range check above also turns away clicks during a fetch, as m_batches is empty then; so
    // raising the number here cannot orphan a running fetch.
    ++m_selection;
    m_batch = m_batches.times.at(index);
    m_studentId = 0;
    // Must come before goTo, which reads the "showing" property set in there.
    showStudents();
    goTo(Students);
}

void StudentAttendanceViewPage::showStudents()
{
    m_headers[Students]->setSubtitle(
        (m_teacher ? m_teacher->name : QString()) + QStringLiteral(" - ") + StudentAttendance::formatTime(m_batch));
    // An unknown batch time yields an empty list and so ends in the message card.
    const QList<Student> students = m_batches.students.value(m_batch);
    m_studentGrid->setStudents(students);
    if (students.isEmpty())
        m_states[Students]->present(MaterialIcon(0xf233), QStringLiteral("No students found for this batch"));
    // Set in both cases, so that the card of an earlier empty batch does not stay up over a batch
    // with students.
    m_states[Students]->setProperty("showing", students.isEmpty());
}

void StudentAttendanceViewPage::chooseStudent(int index)
{
    // The same lookup that filled the grid, so the clicked index points at the same student. A
    // click while a month is loading is ignored.
    const QList<Student> students = m_batches.students.value(m_batch);
    if (index < 0 || index >= students.size() || m_loading)
        return;
    // Raised before loadMonth, which takes its copy of the number on entry.
    ++m_selection;
    m_studentName = students.at(index).name;
    loadMonth(students.at(index).id);
}

// Loads one student's month, whether first opened, shifted, picked or retried. It does not raise
// m_selection; a request is known by selection, month and student together, and the copies kept
// here are compared with the members after the wait. So moving from March to April during a load
// drops March's answer although the selection is the same.
QCoro::Task<> StudentAttendanceViewPage::loadMonth(qint64 studentId)
{
    if (studentId < 1)
        co_return;
    QPointer<StudentAttendanceViewPage> self(this);
    const quint64 selection = m_selection;
    const QString month = m_month;
    // Remembered before the outcome is known, for Retry and for the comparison after the wait.
    // m_studentId follows only on success.
    m_wantedId = studentId;
    m_loading = true;
    // From the student list the list stays in place under a cover until the answer decides whether
    // to leave it. On the month's page the placeholder takes over instead.
    if (m_stage == Students)
        m_cover->showWith(QStringLiteral("Loading attendance..."));
    if (m_stage == Month) {
        m_headers[Month]->setSubtitle(QStringLiteral("Loading..."));
        goTo(Month);
    }
    const auto me = co_await RecordSession::orLoseSession(this, StudentAttendance::Texts::noSession);
    if (!self || !me)
        co_return;
    CallOptions options;
    options.slot = QStringLiteral("month");
    // The call shows no errors of its own because the failure is worded and placed further down,
    // depending on the stage.
    options.showErrors = false;
    options.texts = calls().monthTexts;
    CallInput input{{QStringLiteral("action"), QStringLiteral("get_attendance")},
                    {QStringLiteral("user_id"), me->userId},
                    {QStringLiteral("student_id"), QString::number(studentId)},
                    {QStringLiteral("month"), month}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(calls().month, input, options);
    StudentParts::logCall({QStringLiteral("Load Attendance Response status: "), QStringLiteral("Error loading attendance: ")},
                          outcome, calls().monthTexts);
    // Stays empty both when the call fails and when a reply arrives that cannot be read; the code
    // below treats the two alike except for the words.
    std::optional<StudentAttendance::Month> answer;
    if (outcome) {
        answer = StudentAttendance::monthOf(*outcome.value);
        if (!answer)
            StudentParts::logUnreadable(QStringLiteral("student, attendance or percentage is of the wrong kind"));
    }
    // An answer for a student or month no longer chosen changes nothing.
    if (!self || outcome.dropped || selection != m_selection || month != m_month || studentId != m_wantedId)
        co_return;
    m_loading = false;
    m_cover->hide();
    // Used only when there is no answer. A successful outcome then means the reply came but could
    // not be read, which needs other words than a failed call.
    const QString failure = outcome ? ApiErrors::unreadableAfter(QStringLiteral("Error loading attendance: "), QStringLiteral("no month's records"), outcome.failure.status)
                                  : ListFailure::words(outcome.failure);
    // From the student list, the list stays and the message says why the
    // month did not open; on the month's own page, its failure stands there.
    const ListFailure::Outcome out
        = answer ? ListFailure::Outcome{}
                 : ListFailure::decide(this, failure, m_stage != Month,
                                       [this](const QString &words) { StudentParts::showMessage(this, words); });
    // The message has been shown by now and the student list is still the current stage, so there
    // is nothing to switch.
    if (!answer && out.keepRows)
        co_return;
    if (!answer) {
        m_monthView->setFailure(out.errorView, month);
        // Replaces the "Loading..." set at the start with the name known from the student list.
        m_headers[Month]->setSubtitle(m_studentName);
        goTo(Month);
        co_return;
    }
    // From here on setMonth can reload, as it needs an id above 0.
    m_studentId = studentId;
    // A missing name comes back empty, and m_studentName then keeps the one from the list.
    const QString name = answer->student.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        m_studentName = name;
    m_headers[Month]->setSubtitle(name);
    // The view is filled before goTo reveals it, so last month's or another student's rows do not
    // flash up.
    m_monthView->setMonth(*answer, month);
    goTo(Month);
}

// Goes back one stage at a time, for the bar's button and the stage headers alike. Only from the
// teachers does it leave the page, and then only if a navigator is found.
void StudentAttendanceViewPage::back()
{
    switch (m_stage) {
    case Teachers:
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
        break;
    case Batches: goBackToTeachers(); break;
    case Students: goBackToBatches(); break;
    case Month: goBackToStudents(); break;
    }
}

void StudentAttendanceViewPage::goBackToStudents()
{
    // Makes a running loadMonth drop its answer. That load then returns before its own clean-up,
    // so the loading flag and the cover have to be reset here.
    ++m_selection;
    m_studentId = 0;
    m_wantedId = 0;
    m_loading = false;
    m_cover->hide();
    goTo(Students);
}

void StudentAttendanceViewPage::goBackToBatches()
{
    // Does the shared clean-up and passes through the student stage on the way. m_batches is kept,
    // so the batch grid is there again without a new fetch.
    goBackToStudents();
    m_batch.clear();
    goTo(Batches);
}

void StudentAttendanceViewPage::goBackToTeachers()
{
    goBackToStudents();
    m_teacher.reset();
    m_batches = {};
    m_batch.clear();
    // A fetch still running was superseded by the raised selection and will not clear this flag;
    // left set, it would keep the placeholders up.
    m_fetching = false;
    m_batchGrid->setBatches(m_batches);
    goTo(Teachers);
}

void StudentAttendanceViewPage::setMonth(const QString &month)
{
    if (!StudentAttendance::monthStart(month).isValid())
        return;
    // Kept when stepping back through the stages, so the next student opens in the month last
    // viewed. A key that is no month changes nothing.
    m_month = month;
    if (m_stage == Month && m_studentId > 0)
        loadMonth(m_studentId);
}

void StudentAttendanceViewPage::shiftMonth(int delta)
{
    // The qualified name calls the free function, not this method. When it gives no month, the
    // current one stays.
    if (const auto month = StudentAttendance::shiftMonth(m_month, delta))
        setMonth(*month);
}

void StudentAttendanceViewPage::pickMonth()
{
    // "Month/Year" typed, or a month of the year shown picked: 01/2020 to 01/2030.
    const QDate first(2020, 1, 1), last(2030, 1, 1);
    // Only month and year of this date are used, so today's date serves as it is when the current
    // key cannot be read.
    const QDate start = StudentAttendance::monthStart(m_month).isValid() ? StudentAttendance::monthStart(m_month)
                                                                         : Clock::now().toLocalTime().date();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *help = new QLabel(QStringLiteral("Select Month"), content);
    Theme::setText(help, Tokens::Type::caption, Hue::muted);
    column->addWidget(help);
    auto *label = new QLabel(QStringLiteral("Enter month"), content);
    Theme::setText(label, Tokens::Type::label, Hue::ink);
    column->addWidget(label);
    auto *field = new QLineEdit(content);
    field->setObjectName(QStringLiteral("monthField"));
    field->setPlaceholderText(QStringLiteral("Month/Year"));
    // Set before textChanged is connected, so filling in the first text does not run the check.
    field->setText(start.toString(QStringLiteral("MM/yyyy")));
    column->addWidget(field);
    // Why "Select" cannot be pressed: the text is no month, or one outside the range.
    auto *why = new QLabel(content);
    why->setObjectName(QStringLiteral("monthFieldError"));
    why->setWordWrap(true);
    Theme::setText(why, Tokens::Type::caption, Tokens::StudentAttendance::absent);
    why->hide();
    column->addWidget(why);
    auto *yearRow = new QHBoxLayout;
    auto *earlier = new QToolButton(content);
    earlier->setIcon(Icons::icon(MaterialIcon(0xe5cb), Hue::deep, 22));
    earlier->setAutoRaise(true);
    auto *year = new QLabel(content);
    year->setAlignment(Qt::AlignCenter);
    Theme::setText(year, Tokens::Type::bodyLarge, Hue::ink);
    auto *later = new QToolButton(content);
    later->setIcon(Icons::icon(MaterialIcon(0xe5cc), Hue::deep, 22));
    later->setAutoRaise(true);
    yearRow->addWidget(earlier);
    yearRow->addWidget(year, 1);
    yearRow->addWidget(later);
    column->addLayout(yearRow);
    auto *months = new QGridLayout;
    months->setSpacing(6);
    // Shared, because several handlers read or change the shown year after this function has
    // returned; a plain int captured by value would give each its own copy.
    auto shownYear = std::make_shared<int>(start.year());
    QList<StudentParts::PillButton *> monthButtons;
    for (int m = 1; m <= 12; ++m) {
        auto *b = new StudentParts::PillButton(QLocale::c().monthName(m, QLocale::ShortFormat), {},
                                               StudentParts::PillButton::Look::Plain, content);
        b->setObjectName(QStringLiteral("month_%1").arg(m));
        b->setHeight(34);
        // Four months to a row: June gives row 5 / 4 = 1 and column 5 % 4 = 1, both counted from
        // 0.
        months->addWidget(b, (m - 1) / 4, (m - 1) % 4);
        monthButtons.append(b);
        // A month button only writes the text, for example "03/2025" for March. The field's
        // textChanged handler then checks it and marks the button, so typing and clicking take the
        // same path.
        connect(b, &StudentParts::PillButton::clicked, field, [field, shownYear, m] {
            field->setText(QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(*shownYear));
        });
    }
    column->addLayout(months);
    // The typed month, when it is one (in range or not).
    auto typed = [field]() -> QDate {
        // Spaces and a one-digit month are accepted: " 3 / 2025 " becomes 1 March 2025. "3/25"
        // does not match, and "13/2025" matches but gives an invalid date, so both count as no
        // month.
        static const QRegularExpression shape(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{4})\\s*$"));
        const auto m = shape.match(field->text());
        return m.hasMatch() ? QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1) : QDate();
    };
    auto chosen = [typed, first, last]() -> QDate {
        // Both limits are included. Typed dates fall on the first of a month, so 01/2030 is the
        // last one accepted and 02/2030 is refused.
        const QDate day = typed();
        return day.isValid() && day >= first && day <= last ? day : QDate();
    };
    // The chosen month stands out among the shown year's.
    auto showYear = [=] {
        // The lambda holds copies of what it uses, the button list included, so it has to be
        // created after the loop that fills that list.
        year->setText(QString::number(*shownYear));
        earlier->setEnabled(*shownYear > first.year());
        later->setEnabled(*shownYear < last.year());
        const QDate picked = chosen();
        for (int m = 1; m <= 12; ++m) {
            const QDate day(*shownYear, m, 1);
            // Matters in the last year, where January alone can be chosen.
            monthButtons.at(m - 1)->setEnabled(day >= first && day <= last);
            // Without a valid month in range, picked is an invalid date that equals no button's
            // date, so no button is marked.
            monthButtons.at(m - 1)->setLook(day == picked ? StudentParts::PillButton::Look::Gradient
                                                          : StudentParts::PillButton::Look::Plain);
        }
    };
    connect(earlier, &QToolButton::clicked, content, [=] {
        // Changes only the year on show, not the text. The limits hold because showYear disables
        // the arrow at the first or last year, and a disabled button sends no click.
        --*shownYear;
        showYear();
    });
    connect(later, &QToolButton::clicked, content, [=] {
        ++*shownYear;
        showYear();
    });
    showYear();
    auto *cancel = StudentParts::dialogAction(QStringLiteral("Cancel"), false, QStringLiteral("cancelMonth"));
    auto *select = StudentParts::dialogAction(QStringLiteral("Select"), true, QStringLiteral("selectMonth"));
    connect(field, &QLineEdit::textChanged, select, [=] {
        const QDate day = typed();
        select->setEnabled(chosen().isValid());
        // Text that is no month comes first, then a month outside the range: "abc" gives the
        // format message, 02/2030 the range message, and 05/2025 clears it.
        why->setText(field->text().trimmed().isEmpty() || !day.isValid() ? QStringLiteral("Invalid format.")
                     : chosen().isValid()                                 ? QString()
                                                                          : QStringLiteral("Out of range."));
        why->setVisible(!why->text().isEmpty());
        // The shown year follows the text only within the range; otherwise the buttons stay on the
        // last usable year.
        if (chosen().isValid())
            *shownYear = day.year();
        showYear();
    });
    GlassDialog *dialog = openGlassDialog(this, QStringLiteral("Select Month"), content, {cancel, select});
    dialog->setObjectName(QStringLiteral("monthPicker"));
    // Closes without a date, which the closed handler below takes as no choice.
    connect(cancel, &StudentParts::PillButton::clicked, dialog, [dialog] { dialog->done(); });
    connect(select, &StudentParts::PillButton::clicked, dialog, [dialog, chosen] {
        // Checked again at the click, so the dialog closes only with a date in range and otherwise
        // stays open.
        if (chosen().isValid())
            dialog->done(chosen());
    });
    QPointer<StudentAttendanceViewPage> self(this);
    connect(dialog, &GlassDialog::closed, this, [self](const QVariant &value) {
        // The dialog's result is a QVariant that may hold nothing or no date, so both the type and
        // the date are tested. setMonth then stores the key and reloads if a student's month is
        // open.
        if (self && value.canConvert<QDate>() && value.toDate().isValid())
            self->setMonth(StudentAttendance::monthKey(value.toDate()));
    });
}

#include "moc_student_attendance_view_page.cpp"
