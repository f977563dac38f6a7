/*
 * Draws one student's month of attendance: hand-painted cards that Qt layouts hold in two columns
 * or one. setMonth() copies the data into the cards' fields and the detail labels, sets
 * m_hasRecords and m_failed, and ends in arrange(), which picks from those flags and m_wide what
 * is visible and in which column. setFailure() takes the same path with just a message and a month
 * label. The cards keep their data in public fields, so code that writes one must also ask for the
 * repaint or refit. Nothing is loaded here: the arrows, the month button and Retry emit signals,
 * and the month shown changes when the owner calls back.
 */
#include "student_month_view.h"

#include "student_attendance_look.h"
#include "ui/theme.h"

#include "core/json_read.h"

#include <QPaintEvent>
#include <QBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtMath>

namespace Hue = Tokens::StudentAttendance;

namespace {

// The month's name between the arrows; a press opens the picker.
class MonthButton : public QAbstractButton
{
public:
    explicit MonthButton(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(40);
        setFont(StudentParts::typeface(15, QFont::Bold));
    }
    // The 40 spare pixels exceed the 34 that paintEvent() holds back, so at this width the whole
    // name fits.
    QSize sizeHint() const override { return {QFontMetrics(font()).horizontalAdvance(text()) + 40, 40}; }
    QSize minimumSizeHint() const override { return {60, 40}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 170));
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        const QFontMetricsF m(font());
        // The name gives way first when space is short. The icon takes 18 pixels and the gap 8,
        // together the 26 below; holding back 34 leaves at least 4 on either side of the centred
        // pair.
        const qreal w = qMin(m.horizontalAdvance(text()), width() - 34.0);
        const qreal left = (width() - w - 26) / 2;
        MaterialIcon(0xe935).paint(p, QRectF(left, (height() - 18) / 2.0, 18, 18), Hue::deep, 18);
        const bool whole = StudentParts::drawFitted(p, QRectF(left + 26, 0, w, height()), text(), font(), Hue::ink);
        // The tooltip follows the last paint: it carries the full name while the drawn one is cut,
        // and is cleared once the name fits again.
        setToolTip(whole ? QString() : text());
    }
};

// The share of the month: a ring with its figure, and what it counts.
class ShareCard : public QWidget
{
public:
    explicit ShareCard(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedHeight(128);
        auto *column = new QVBoxLayout(this);
        // The left margin is the ring's own margin, its outer width and a gap: 22 + 88 + 18 = 128.
        // The labels are real child widgets beside a painted ring, so this sum must change along
        // with the ring's numbers in paintEvent().
        column->setContentsMargins(22 + 88 + 18, 22, 20, 22);
        column->setSpacing(4);
        column->addStretch();
        title = new StudentParts::FitLabel(QStringLiteral("Attendance Percentage"), this);
        title->setLook(StudentParts::typeface(16, QFont::Bold), Qt::white);
        title->setLines(2);
        days = new StudentParts::FitLabel(QString(), this);
        days->setObjectName(QStringLiteral("daysMarked"));
        days->setLook(StudentParts::typeface(13, QFont::Medium), QColor(255, 255, 255, 225));
        days->setLines(2);
        column->addWidget(title);
        column->addWidget(days);
        column->addStretch();
    }
    StudentParts::FitLabel *title = nullptr;
    StudentParts::FitLabel *days = nullptr;
    // Plain values that paintEvent() reads; after writing percentage or good, call update(), as
    // setMonth() does.
    qreal percentage = 0;
    bool good = true;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The bottom 6 pixels stay outside the card to leave room for its shadow.
        const QRectF card = QRectF(rect()).adjusted(0, 0, 0, -6);
        StudentParts::softShadow(p, card, 22, good ? Hue::deep : QColor(0xB9, 0x1C, 0x1C), 16, 0.2, 5);
        StudentParts::fillStops(p, card, 22, good ? Hue::goodShare() : Hue::lowShare());
        StudentParts::decorCircles(p, card, 22, 0.1);
        // The 9 wide pen straddles its path, so the ellipse is drawn 4.5 further in to keep the
        // outer size at 88. With the fixed height of 128 the card is 122 high, its centre is at
        // 61, and the ring's outer edge runs from 17 to 105.
        const QRectF ring(22 + 4.5, card.center().y() - 44 + 4.5, 88 - 9, 88 - 9);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 64), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(ring);
        // Just the arc is clamped. The figure below prints the percentage as given, so 120 would
        // show a full ring around "120.0%".
        const qreal fraction = qBound(0.0, percentage / 100.0, 1.0);
        if (fraction > 0) {
            p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at 90 * 16 puts the start at the top, and the minus sign makes the arc run
            // clockwise: 25% gives a span of -1440, a quarter turn.
            p.drawArc(ring, 90 * 16, -int(qRound(fraction * 360 * 16)));
        }
        const QString figure = QString::number(percentage, 'f', 1) + QLatin1Char('%');
        StudentParts::drawFitted(p, ring.adjusted(6, 0, -6, 0), figure, StudentParts::typeface(17, QFont::ExtraBold), Qt::white, Qt::AlignCenter);
    }
};

// The four counts in two columns.
class CountTiles : public QWidget
{
public:
    // Room for two rows of 60 with a gap of 12, and 2 more for the outlines. paintEvent() starts a
    // row for every two statuses, so a fifth status would begin at 144.5, below this height of
    // 134.
    explicit CountTiles(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(60 * 2 + 12 + 2); }
    QHash<QString, int> counts;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = (width() - 12) / 2.0;
        const QList<StudentAttendance::Status> &all = StudentAttendance::statuses();
        for (int i = 0; i < all.size(); ++i) {
            const StudentAttendance::Status &s = all.at(i);
            // Tiles fill row by row: i % 2 is the column and i / 2 the row, so index 3 lands at
            // the lower right. The half pixel centres the 1 wide outline on whole pixels.
            const QRectF tile((i % 2) * (w + 12) + 0.5, (i / 2) * (60 + 12) + 0.5, w - 1, 60);
            p.setPen(QPen(Tokens::alpha(s.color, 64), 1));
            p.setBrush(Tokens::alpha(s.color, 23));
            p.drawRoundedRect(tile, 16, 16);
            s.icon.paint(p, QRectF(tile.left() + 14, tile.center().y() - 11, 22, 22), s.color, 22);
            const QRectF texts = tile.adjusted(14 + 22 + 12, 8, -10, -8);
            // The hash is keyed by the status label, and value() yields 0 for a label that is
            // absent, so the tiles can be painted before setMonth() has run.
            StudentParts::drawFitted(p, QRectF(texts.left(), texts.top(), texts.width(), 24), QString::number(counts.value(s.label)),
                       StudentParts::typeface(18, QFont::ExtraBold), s.color);
            StudentParts::drawFitted(p, QRectF(texts.left(), texts.top() + 24, texts.width(), 18), s.label, StudentParts::typeface(12, QFont::DemiBold),
                       Hue::muted);
        }
    }
};

// refit() and paintEvent() both build on this height: row i starts at i * 46, and the widget is
// just tall enough for the last one.
constexpr int kRowHeight = 46;

// The records' rows: date as received, weekday, and the status chip.
class RecordRows : public QWidget
{
public:
    explicit RecordRows(QWidget *parent = nullptr) : QWidget(parent) {}
    QList<QJsonObject> rows;
    // Set when the rows are shown at full height, where the last one meets the card's rounded
    // bottom and must follow its corners.
    bool roundLast = false;
    // Must follow each change to rows, since the scroll range and the card's collapsed height both
    // come from this widget's height. Ten rows give 460; an empty list still gets 1 pixel.
    void refit() { setFixedHeight(qMax(1, int(rows.size()) * kRowHeight)); update(); }

    // Painting and recordText() both read a record through these two helpers, so the text handed
    // to checks comes from the same fields as the text on screen.
    static QString dateOf(const QJsonObject &r) { return JsonRead::text(r, QStringLiteral("attendance_date")); }
    static QString statusText(const QJsonObject &r) { return JsonRead::text(r, QStringLiteral("status")); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Five equal units between margins of 16: two for the date, one for the weekday, two for
        // the status. At a width of 532 a unit is 100, so the weekday starts at 216 and the chip
        // ends at 516. RecordsCard::paintEvent() splits its titles the same way, and the two must
        // stay in step.
        const qreal unit = (width() - 32) / 5.0;
        for (int i = 0; i < rows.size(); ++i) {
            const QRectF row(0, i * kRowHeight, width(), kRowHeight);
            // Rows outside the exposed area are skipped, which keeps scrolling cheap because the
            // widget is as tall as the whole list.
            if (!row.toRect().intersects(event->rect()))
                continue;
            const QColor ground = i % 2 ? Hue::rowTint : QColor(Qt::white);
            p.setPen(Qt::NoPen);
            p.setBrush(ground);
            if (roundLast && i == rows.size() - 1) {
                QPainterPath path;
                // Joins a fully rounded row with a plain rectangle over its upper half, which
                // leaves just the bottom corners round. Winding fill matters: under the default
                // odd-even rule the overlap of the two shapes would be left unpainted.
                path.setFillRule(Qt::WindingFill);
                path.addRoundedRect(row, 22, 22);
                path.addRect(row.adjusted(0, 0, 0, -row.height() / 2));
                p.drawPath(path.simplified());
            } else {
                p.drawRect(row);
            }
            // The line belongs to the top of the lower row, so the first row has none and nothing
            // is drawn under the last.
            if (i > 0) {
                p.setPen(QPen(Hue::edge, 1));
                p.drawLine(QPointF(16, row.top()), QPointF(width() - 16, row.top()));
            }
            const QJsonObject &r = rows.at(i);
            StudentParts::drawFitted(p, QRectF(16, row.top(), unit * 2 - 8, kRowHeight), dateOf(r), StudentParts::typeface(14, QFont::DemiBold), Hue::ink);
            StudentParts::drawFitted(p, QRectF(16 + unit * 2, row.top(), unit - 8, kRowHeight), StudentAttendance::weekdayOf(dateOf(r)),
                       StudentParts::typeface(14), Hue::muted);
            const QString status = statusText(r);
            // The look supplies colour and icon alone; the chip's text is the status exactly as
            // the record holds it.
            const StudentAttendance::Status look = StudentAttendance::statusOf(status, true);
            const QFont chipFont = StudentParts::typeface(12, QFont::Bold);
            const qreal room = unit * 2;
            // Text, icon of 13, gap of 6 and 20 of padding, capped at the two units of the status
            // column. The text's rectangle below gives up 9 + 13 + 6 on the left and 8 on the
            // right, 36 of the 39 added, so an uncapped status has 3 pixels to spare.
            const qreal chipWidth = qMin(QFontMetricsF(chipFont).horizontalAdvance(status) + 13 + 6 + 20, room);
            const QRectF chip(width() - 16 - chipWidth, row.center().y() - 13, chipWidth, 26);
            p.setPen(QPen(Tokens::alpha(look.color, 77), 1));
            p.setBrush(Tokens::alpha(look.color, 26));
            p.drawRoundedRect(chip, 13, 13);
            look.icon.paint(p, QRectF(chip.left() + 9, chip.center().y() - 6.5, 13, 13), look.color, 13);
            StudentParts::drawFitted(p, chip.adjusted(9 + 13 + 6, 0, -8, 0), status, chipFont, look.color);
        }
    }
};

// The records card: a green head with the column titles over the rows,
// which scroll inside the card when it fills its column.
class RecordsCard : public QWidget
{
public:
    explicit RecordsCard(QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        // The margin of 1 keeps the children off the outline that paintEvent() draws around the
        // card.
        column->setContentsMargins(1, 1, 1, 1);
        column->setSpacing(0);
        // An empty spacer. The green band and its titles are painted by the card itself; this
        // widget only holds the rows 44 pixels lower.
        auto *head = new QWidget(this);
        head->setFixedHeight(44);
        column->addWidget(head);
        scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("recordScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        Theme::setStyleRole(scroll, QStringLiteral("formScroll"));
        // Needs no parent here: setWidget() hands it to the scroll area, which then owns it and
        // keeps its width equal to the viewport's. Its height stays the one refit() fixed.
        rowsView = new RecordRows;
        scroll->setWidget(rowsView);
        column->addWidget(scroll, 1);
    }
    // Switches between rows that scroll inside the card and a card as tall as its rows, where the
    // page around it scrolls instead. Calling it again with the same value is useful, because it
    // takes up the current row height.
    void setExpanding(bool expanding)
    {
        m_expanding = expanding;
        rowsView->roundLast = !expanding;
        scroll->setVerticalScrollBarPolicy(expanding ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (expanding) {
            // setFixedHeight() in the other branch pins both minimum and maximum, so both have to
            // be released here or the card would keep its collapsed height in the wide layout.
            scroll->setMinimumHeight(0);
            scroll->setMaximumHeight(QWIDGETSIZE_MAX);
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        } else {
            // Copies the rows' height at this moment; it does not follow later changes by itself.
            scroll->setFixedHeight(rowsView->height());
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        }
    }
    void setRows(const QList<QJsonObject> &rows)
    {
        rowsView->rows = rows;
        rowsView->refit();
        // Applied again after refit(), in this order, so that a collapsed card takes the new
        // height. Going from 10 rows to 20 must raise it from 460 to 920, or the lower half would
        // be cut off with no scroll bar to reach it.
        setExpanding(m_expanding);
    }
    QScrollArea *scroll = nullptr;
    RecordRows *rowsView = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(Hue::edge, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 22, 22);
        QPainterPath head;
        head.setFillRule(Qt::WindingFill);
        const QRectF band(r.left(), r.top(), r.width(), 45);
        head.addRoundedRect(band, 22, 22);
        // Squares off the band's lower corners, so only the top ones follow the card's rounding.
        head.addRect(band.adjusted(0, 22, 0, 0));
        QLinearGradient g(band.topLeft(), band.bottomRight());
        g.setStops(Hue::screenStops());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(head.simplified());
        const qreal unit = (width() - 32) / 5.0;
        const QFont f = StudentParts::typeface(13, QFont::Bold);
        // The titles start at 17, the card's margin of 1 plus the rows' 16. At a card width of 532
        // the status title ends at 317 + 198 = 515, and the chips end there too: 1 + 530 - 16. A
        // scroll bar that takes width narrows the rows but not this head.
        StudentParts::drawFitted(p, QRectF(17, 1, unit * 2, 44), QStringLiteral("Date"), f, Qt::white);
        StudentParts::drawFitted(p, QRectF(17 + unit * 2, 1, unit, 44), QStringLiteral("Day"), f, Qt::white);
        StudentParts::drawFitted(p, QRectF(17 + unit * 3, 1, unit * 2 - 2, 44), QStringLiteral("Status"), f, Qt::white,
                   Qt::AlignRight | Qt::AlignVCenter);
    }

private:
    bool m_expanding = true;
};

QToolButton *selectorButton(MaterialIcon icon, const QString &tip, const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, Hue::deep, 24));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(40, 40);
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(b, QStringLiteral("round"));
    return b;
}


// Takes over content through setWidget(); the returned area has no parent until the caller's
// layout adopts it. Content follows the viewport's width, and with the horizontal bar off anything
// wider is cut.
QScrollArea *plainScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setStyleRole(scroll, QStringLiteral("formScroll"));
    Theme::setStyleRole(content, QStringLiteral("formScrollPage"));
    scroll->setWidget(content);
    return scroll;
}

} // namespace

StudentMonthView::StudentMonthView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("studentMonth"));
    // The details card: who, four rows, the month selector.
    StudentParts::Ground::Look card;
    card.fill = StudentParts::Ground::solid(Qt::white);
    card.radius = 22;
    card.edge = Hue::edge;
    card.shadow = Hue::deep;
    card.shadowOpacity = 0.06;
    card.inset = QMargins(0, 2, 0, 8);
    auto *details = new StudentParts::Ground(card);
    m_details = details;
    details->setObjectName(QStringLiteral("studentDetails"));
    auto *dc = new QVBoxLayout(details);
    // The 2 and 8 repeat the inset set on the card's look above, and the rest is padding inside
    // the painted ground. Change both places together.
    dc->setContentsMargins(18, 2 + 18, 18, 8 + 16);
    dc->setSpacing(12);
    auto *who = new QHBoxLayout;
    who->setSpacing(14);
    StudentParts::Badge::Look badgeLook;
    badgeLook.side = 50;
    badgeLook.fill = Hue::screenStops();
    badgeLook.glyph = 20;
    m_badge = new StudentParts::Badge({}, badgeLook, details);
    m_badge->setObjectName(QStringLiteral("studentBadge"));
    who->addWidget(m_badge);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *name = new StudentParts::FitLabel(QString(), details);
    name->setObjectName(QStringLiteral("studentName"));
    name->setLook(StudentParts::typeface(18, QFont::Bold), Hue::ink);
    auto *caption = new StudentParts::FitLabel(QStringLiteral("Student details"), details);
    caption->setLook(StudentParts::typeface(13), Hue::muted);
    names->addWidget(name);
    names->addWidget(caption);
    who->addLayout(names, 1);
    dc->addLayout(who);
    auto *divider = new QWidget(details);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    Theme::setRoleColors(divider, Hue::edge);
    dc->addWidget(divider);
    const QList<QPair<QString, MaterialIcon>> rows{{QStringLiteral("Father's Name"), MaterialIcon(0xe7fd)},
                                                   {QStringLiteral("Roll Number"), MaterialIcon(0xe86e)},
                                                   {QStringLiteral("Course"), MaterialIcon(0xea19)},
                                                   {QStringLiteral("Batch Time"), MaterialIcon(0xe8b5)}};
    for (const auto &[label, icon] : rows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        StudentParts::Badge::Look tile;
        tile.side = 38;
        tile.radius = 11;
        tile.fill = StudentParts::Ground::solid(Hue::wash);
        tile.ink = Hue::deep;
        tile.glyph = 20;
        row->addWidget(new StudentParts::Badge(icon, tile, details));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto *l = new StudentParts::FitLabel(label, details);
        l->setLook(StudentParts::typeface(12, QFont::Medium), Hue::muted);
        auto *v = new StudentParts::FitLabel(QString(), details);
        // This name is how setMonth() and detail() find the value label, so the label text doubles
        // as a key. setMonth() uses the result without a null check; a label renamed here must be
        // renamed there as well.
        v->setObjectName(QStringLiteral("detail_") + label);
        v->setLook(StudentParts::typeface(15, QFont::DemiBold), Hue::ink);
        texts->addWidget(l);
        texts->addWidget(v);
        row->addLayout(texts, 1);
        dc->addLayout(row);
    }
    StudentParts::Ground::Look bar;
    bar.fill = StudentParts::Ground::solid(Hue::wash);
    bar.radius = 16;
    auto *selector = new StudentParts::Ground(bar, details);
    selector->setObjectName(QStringLiteral("monthSelector"));
    auto *sr = new QHBoxLayout(selector);
    sr->setContentsMargins(6, 4, 6, 4);
    sr->setSpacing(2);
    m_previous = selectorButton(MaterialIcon(0xe5cb), QStringLiteral("Previous month"), QStringLiteral("previousMonth"), selector);
    m_next = selectorButton(MaterialIcon(0xe5cc), QStringLiteral("Next month"), QStringLiteral("nextMonth"), selector);
    m_current = selectorButton(MaterialIcon(0xe8df), QStringLiteral("Current Month"), QStringLiteral("currentMonth"), selector);
    m_monthButton = new MonthButton(selector);
    m_monthButton->setObjectName(QStringLiteral("monthLabel"));
    sr->addWidget(m_previous);
    sr->addWidget(m_monthButton, 1);
    sr->addWidget(m_next);
    sr->addWidget(m_current);
    dc->addWidget(selector);
    // The buttons report a wish and change nothing on screen: -1 is the month before the one
    // shown, 1 the month after.
    connect(m_previous, &QToolButton::clicked, this, [this] { emit shiftRequested(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { emit shiftRequested(1); });
    connect(m_current, &QToolButton::clicked, this, &StudentMonthView::currentRequested);
    connect(m_monthButton, &QAbstractButton::clicked, this, &StudentMonthView::pickRequested);

    // The header declares these pieces as QWidget because their classes exist only in this source
    // file. Later code casts them back with static_cast, which holds as long as each is created
    // here with the class that the cast names.
    m_share = new ShareCard;
    m_share->setObjectName(QStringLiteral("shareCard"));
    m_tiles = new CountTiles;
    m_tiles->setObjectName(QStringLiteral("countTiles"));
    m_records = new RecordsCard;
    m_records->setObjectName(QStringLiteral("recordsCard"));
    m_recordsTitle = new StudentParts::SectionTitle(QStringLiteral("Attendance Records"));
    m_none = new StudentParts::StateCard;
    m_none->setObjectName(QStringLiteral("noRecords"));
    m_none->present(MaterialIcon(0xe615), QStringLiteral("No attendance records found for this month."));
    m_failure = new StudentParts::StateCard;
    m_failure->setObjectName(QStringLiteral("monthFailure"));
    connect(m_failure, &StudentParts::StateCard::actionClicked, this, &StudentMonthView::retryRequested);

    // Two columns, or one; the pieces move between them.
    m_frame = new QHBoxLayout(this);
    m_frame->setContentsMargins(0, 0, 0, 0);
    m_frame->setSpacing(20);
    auto *left = new QWidget;
    m_left = new QVBoxLayout(left);
    m_left->setContentsMargins(0, 0, 0, 12);
    m_left->setSpacing(16);
    m_leftScroll = plainScroll(left);
    m_leftScroll->setFixedWidth(380);
    auto *right = new QWidget;
    right->setObjectName(QStringLiteral("monthRight"));
    m_right = new QVBoxLayout(right);
    m_right->setContentsMargins(0, 2, 0, 12);
    m_right->setSpacing(16);
    auto *single = new QWidget;
    m_single = new QVBoxLayout(single);
    m_single->setContentsMargins(0, 0, 0, 16);
    m_single->setSpacing(16);
    m_singleScroll = plainScroll(single);
    m_frame->addWidget(m_leftScroll);
    m_frame->addWidget(right, 1);
    m_frame->addWidget(m_singleScroll, 1);
    // Comes last because it touches every piece and all three columns, which must exist by now.
    arrange();
}

void StudentMonthView::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    arrange();
}

// Rebuilds the columns from scratch out of m_wide, m_hasRecords and m_failed, so it can run after
// any change to them and as often as needed.
void StudentMonthView::arrange()
{
    const QList<QWidget *> pieces{m_details, m_share, m_tiles, m_recordsTitle, m_records, m_none, m_failure};
    for (QBoxLayout *l : {static_cast<QBoxLayout *>(m_left), static_cast<QBoxLayout *>(m_right),
                          static_cast<QBoxLayout *>(m_single)}) {
        for (QWidget *w : pieces)
            l->removeWidget(w);
        // With the pieces taken out, only stretches and spacings are left. They are deleted here,
        // or each call would add another set and the gaps would grow.
        while (QLayoutItem *item = l->takeAt(0))
            delete item;
    }
    // Exactly one of three states shows: records, none, or failure. Failure wins, so m_hasRecords
    // may still be true from an earlier month while the records stay hidden.
    const bool records = m_hasRecords && !m_failed;
    m_share->setVisible(records);
    m_tiles->setVisible(records);
    m_records->setVisible(records);
    m_none->setVisible(!m_hasRecords && !m_failed);
    m_failure->setVisible(m_failed);
    auto *card = static_cast<RecordsCard *>(m_records);
    if (m_wide) {
        m_left->addWidget(m_details);
        m_left->addWidget(m_share);
        m_left->addWidget(m_tiles);
        m_left->addStretch();
        // In two columns the title belongs to no layout, so it has to be hidden rather than left
        // where it last stood.
        m_recordsTitle->hide();
        card->setExpanding(true);
        m_right->addWidget(m_records, 1);
        m_right->addWidget(m_none);
        m_right->addWidget(m_failure);
        // The records card fills the column by its stretch factor. Without it this stretch takes
        // the spare height and keeps the message card at the top.
        if (!records)
            m_right->addStretch();
    } else {
        m_single->addWidget(m_details);
        m_single->addWidget(m_share);
        m_single->addWidget(m_tiles);
        m_single->addSpacing(6);
        m_single->addWidget(m_recordsTitle);
        m_recordsTitle->setVisible(records);
        card->setExpanding(false);
        m_single->addWidget(m_records);
        m_single->addWidget(m_none);
        m_single->addWidget(m_failure);
        m_single->addStretch();
    }
    m_leftScroll->setVisible(m_wide);
    // The right column's widget has no member of its own and is reached through its layout.
    m_right->parentWidget()->setVisible(m_wide);
    m_singleScroll->setVisible(!m_wide);
}

// Fills all the pieces first and sets the two flags after that, since the closing arrange() reads
// both the flags and the new height of the rows.
void StudentMonthView::setMonth(const StudentAttendance::Month &month, const QString &monthKey)
{
    const QJsonObject &s = month.student;
    const QString name = JsonRead::text(s, QStringLiteral("name"));
    findChild<StudentParts::FitLabel *>(QStringLiteral("studentName"))->setText(name.isEmpty() ? QStringLiteral("Student") : name);
    // The initial comes from the name as received, with its own fallback "S" matching the
    // "Student" shown for an empty name.
    m_badge->setText(StudentAttendance::initialOf(name, QStringLiteral("S")));
    const QList<QPair<QString, QString>> values{
        {QStringLiteral("Father's Name"), JsonRead::text(s, QStringLiteral("father_name"))},
        {QStringLiteral("Roll Number"), JsonRead::text(s, QStringLiteral("roll_number"))},
        {QStringLiteral("Course"), JsonRead::text(s, QStringLiteral("course_name"))},
        {QStringLiteral("Batch Time"), StudentAttendance::formatTime(JsonRead::text(s, QStringLiteral("batch_time")))}};
    for (const auto &[label, value] : values)
        findChild<StudentParts::FitLabel *>(QStringLiteral("detail_") + label)->setText(value.trimmed().isEmpty() ? QStringLiteral("N/A") : value);
    m_monthButton->setText(StudentAttendance::prettyMonth(monthKey));
    m_monthButton->update();

    auto *share = static_cast<ShareCard *>(m_share);
    share->percentage = month.percentage;
    // The limit is inclusive and tested before rounding: 75 is good, while 74.96 is low although
    // it prints as "75.0%".
    m_good = month.percentage >= 75;
    share->good = m_good;
    // The same clamp as in ShareCard::paintEvent(), kept for ringFraction(); change the two
    // together.
    m_fraction = qBound(0.0, month.percentage / 100.0, 1.0);
    // Counts every record, whatever its status. With 20 records of which one has an unlisted
    // status, this says 20 while the tiles add up to 19.
    share->days->setText(QStringLiteral("%1 days marked in %2").arg(month.records.size()).arg(StudentAttendance::prettyMonth(monthKey)));
    share->update();
    m_counts.clear();
    // Each listed status starts at 0, so counts() holds them all even for an empty month. The
    // contains() test below needs these entries: it matches labels exactly and keeps other
    // statuses from adding keys.
    for (const StudentAttendance::Status &st : StudentAttendance::statuses())
        m_counts.insert(st.label, 0);
    for (const QJsonObject &r : month.records) {
        const QString status = JsonRead::text(r, QStringLiteral("status"));
        if (m_counts.contains(status))
            ++m_counts[status];
    }
    static_cast<CountTiles *>(m_tiles)->counts = m_counts;
    m_tiles->update();
    static_cast<RecordsCard *>(m_records)->setRows(month.records);
    m_recordsTitle->setCount(int(month.records.size()));
    m_hasRecords = !month.records.isEmpty();
    m_failed = false;
    arrange();
    toTop();
}

void StudentMonthView::toTop()
{
    // Another month, or the same again, opens at its top, in every column.
    for (QScrollArea *scroll : scrollAreas())
        scroll->verticalScrollBar()->setValue(0);
}

// Replaces the month label and shows the message, but leaves the student details and the last
// loaded figures in place. The share, counts and records are merely hidden, so shareText(),
// counts() and recordCount() still answer for the earlier month until setMonth() runs again and
// clears m_failed.
void StudentMonthView::setFailure(const QString &message, const QString &monthKey)
{
    m_monthButton->setText(StudentAttendance::prettyMonth(monthKey));
    m_monthButton->update();
    m_failure->present(MaterialIcon(0xe001), message, true, QStringLiteral("Retry"));
    m_failed = true;
    arrange();
    toTop();
}

QString StudentMonthView::monthLabel() const
{
    return m_monthButton->text();
}

QString StudentMonthView::shareText() const
{
    // Formats as ShareCard::paintEvent() does, without the clamp, so keep both in step.
    return QString::number(static_cast<ShareCard *>(m_share)->percentage, 'f', 1) + QLatin1Char('%');
}

QString StudentMonthView::daysText() const
{
    return static_cast<ShareCard *>(m_share)->days->text();
}

int StudentMonthView::recordCount() const
{
    return int(static_cast<RecordsCard *>(m_records)->rowsView->rows.size());
}

QString StudentMonthView::recordText(int row, int column) const
{
    // value() returns an empty object for a row out of range, so a wrong index does not stop the
    // program. Columns other than 0 and 1 give the status.
    const QJsonObject r = static_cast<RecordsCard *>(m_records)->rowsView->rows.value(row);
    const QString date = RecordRows::dateOf(r);
    return column == 0 ? date : column == 1 ? StudentAttendance::weekdayOf(date) : RecordRows::statusText(r);
}

QString StudentMonthView::detail(const QString &label) const
{
    const auto *v = findChild<StudentParts::FitLabel *>(QStringLiteral("detail_") + label);
    // Unlike setMonth(), this accepts a label that no row has and answers with an empty string.
    return v ? v->text() : QString();
}

QString StudentMonthView::studentName() const
{
    return findChild<StudentParts::FitLabel *>(QStringLiteral("studentName"))->text();
}

QList<QScrollArea *> StudentMonthView::scrollAreas() const
{
    // Includes the areas that are hidden at present, so toTop() also resets the column that a
    // later setWide() brings up.
    return {m_leftScroll, m_singleScroll, static_cast<RecordsCard *>(m_records)->scroll};
}
