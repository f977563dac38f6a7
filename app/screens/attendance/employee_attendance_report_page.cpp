/*
 * Shows one employee's attendance for a chosen month: the employees and the month's days are two
 * painted lists over flat models of JSON records, and the same filter, employees and report cards
 * are moved between a wide and a narrow arrangement as the body's width changes. The first show
 * starts the session check and the employees' call; a click on an employee, Apply or Retry then
 * runs the report's call with the chosen id and the two boxes. Every answer is first stored in the
 * page's members and models, and showTop then decides from them what the report card shows, so
 * they must be set before it is called. The calls are coroutines that may outlive the page or the
 * choice they were made for, so each looks at both again after it has waited.
 */
#include "employee_attendance_report_page.h"

#include "employee_attendance_calls.h"
#include "employee_attendance_look.h"
#include "employee_attendance_page.h"
#include "employee_attendance_rules.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "ui/card_delegate.h"
#include "ui/connection_watch.h"
#include "ui/kept_top_room.h"
#include "ui/over_page_top.h"
#include "ui/forms/form_page.h"
#include "ui/record_session.h"
#include "ui/site/site_kit.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <algorithm>
#include <cmath>
#include <functional>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOption>
#include <QToolTip>
#include <QVBoxLayout>

namespace ReportRules = EmployeeAttendanceRules;
namespace ReportLook = Tokens::EmployeeAttendance;

namespace {

constexpr MaterialIcon kReportFilter{0xe152};   // filter_list
constexpr MaterialIcon kReportPeople{0xe7fb};   // people
constexpr MaterialIcon kReportSearch{0xe8b6};   // search
constexpr MaterialIcon kReportCalendar{0xe935}; // calendar_today
constexpr MaterialIcon kReportPersonSearch{0xf106};
constexpr MaterialIcon kReportWarning{0xe002};
constexpr MaterialIcon kReportError{0xe001};    // error_outline
constexpr MaterialIcon kReportPerson{0xe7fd};
constexpr MaterialIcon kReportBusiness{0xe0af};
constexpr MaterialIcon kReportSchool{0xe80c};

// Compared with the body's width in eventFilter, not the window's: at 768 the cards stand side by
// side, at 767 they are stacked.
constexpr int kWideFrom = 768;
// The room between a list row and the card painted in it. The same value goes into partsOf and
// into the look given to the card painter, so the two must stay one constant. An 80 high row holds
// a 70 high card, and two cards in a row stand 6 + 4 = 10 apart.
constexpr QMarginsF kEmployeeCardMargins(4, 4, 4, 6);
constexpr QMarginsF kDayCardMargins(2, 2, 2, 6);

// Text wraps, so a long failure message grows downwards instead of widening its card. The label
// belongs to the parent given, and callers keep the pointer only where the words change later.
QLabel *reportText(const QString &text, Tokens::TextStyle style, const QColor &color, QWidget *parent,
                   Qt::Alignment align = Qt::AlignCenter)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(align);
    Theme::setText(l, style, color);
    return l;
}

// The icon is rendered once, at the pixel ratio the parent has at that moment; a later change of
// ratio does not render it again.
QLabel *reportIcon(MaterialIcon icon, const QColor &color, int size, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(Icons::pixmap(icon, color, size, parent->devicePixelRatioF()));
    return l;
}

// The delegates read the whole record through the role and so know nothing of the model's storage.
// An index that yields no object gives an empty one, whose fields then read as empty text.
QJsonObject rowOf(const QModelIndex &index)
{
    return index.data(JsonRowsModel::RecordRole).toJsonObject();
}

QString dayText(const QJsonObject &r, const QString &key)
{
    return JsonRead::text(r, key);
}

} // namespace

// ---- rows ----

void JsonRowsModel::setRows(RecordList rows)
{
    // A full reset rather than row by row changes: the views drop their current index, and
    // CardLinesView forgets its scroll place in its own reset. Anything that must survive new
    // rows, like the chosen employee, is therefore kept by id outside the model.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int JsonRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the root has rows, so a valid parent reports none, as Qt's model contract
    // asks of a list.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant JsonRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QJsonObject &r = m_rows.at(index.row());
    if (role == RecordRole)
        return r;
    // One model class serves both lists, so the plain text is the employee's name and, for a
    // record without one, its date. The delegates paint from the record instead; this text is for
    // what asks the model itself, such as the view's search by typing.
    if (role == Qt::DisplayRole)
        return JsonRead::text(r, QStringLiteral("employee_name"), JsonRead::text(r, QStringLiteral("date")));
    return {};
}

// ---- an employee to choose ----

QSize ReportEmployeeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The height must be the same for every row, because the view is set to uniform item sizes and
    // measures one row for all of them. The 300 only stands in while the option carries no width
    // yet.
    return {option.rect.width() > 0 ? option.rect.width() : 300, 80};
}

void ReportEmployeeDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QJsonObject e = rowOf(index);
    // Without the test for an empty choice, a record whose id reads as empty would be painted as
    // chosen before anyone has chosen.
    const bool chosen = !m_chosen.isEmpty() && ReportRules::idOf(e) == m_chosen;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    CardDelegate::Look look;
    look.radius = 10;
    look.margins = kEmployeeCardMargins;
    look.spread = 3;
    look.shadowDy = 2;
    look.shadowColor = QColor(0, 0, 0, 10);
    look.fill = chosen ? ReportLook::chosenEmployee : QColor(Qt::white);
    look.hoverTint = QColor(0x34, 0x98, 0xDB, 12);
    const Parts parts = partsOf(option.rect);
    const QRectF card = parts.card;
    const QPainterPath shape = CardDelegate::paintCard(p, card, look, option.state);
    // The stripe is a plain rectangle, so it is clipped to the card's shape to follow the rounded
    // corners on the left. Clipping goes off again before the avatar and the lines are painted,
    // and the restore at the end gives the painter back as it came.
    p->setClipPath(shape);
    p->fillRect(QRectF(card.left(), card.top(), 4, card.height()), chosen ? ReportLook::present : ReportLook::primary);
    p->setClipping(false);

    const QRectF avatar = parts.avatar;
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x34, 0x98, 0xDB, 26));
    p->drawEllipse(avatar);
    const QString path = JsonRead::text(e, QStringLiteral("employee_image_path"));
    if (path.isEmpty()) {
        kReportPerson.paint(*p, avatar, ReportLook::primary, 26);
    } else {
        QImage image;
        // Asked anew on each paint, and the state it returns is not needed: a picture that is not
        // ready leaves the image null and the tinted circle bare. When the store reports a change,
        // the connection made in the page's constructor repaints the viewport and this runs again.
        // The person icon is only for records that name no picture at all.
        EmployeePhotos::stateOf(QStringLiteral("/institute/") + path, &image);
        if (!image.isNull()) {
            CardDelegate::Picture pic;
            pic.shape = CardDelegate::Picture::Shape::Circle;
            CardDelegate::paintPicture(p, avatar, image, pic);
        }
    }
    CardDelegate::paintLine(p, parts.name, ReportRules::textOr(e, QStringLiteral("employee_name"), QStringLiteral("Unknown")),
                            CardDelegate::sized(option.font, 15, QFont::DemiBold), ReportLook::dark);
    CardDelegate::paintLine(p, parts.code, JsonRead::text(e, QStringLiteral("employee_id")), CardDelegate::sized(option.font, 13),
                            ReportLook::grey600);
    p->restore();
}

// The one place for a card's geometry: paint uses it, and so does the list when it tells the
// banner where lines end, so a line moved here moves in both. A row of 300 x 80 at the origin
// gives a card from (4, 4) to (296, 74) with its centre at y 39, the avatar at (20, 14) sized 50 x
// 50, and text from x 84, 200 wide: the name from y 18 to 40, the code from 41 to 59.
ReportEmployeeDelegate::Parts ReportEmployeeDelegate::partsOf(const QRect &row)
{
    Parts parts;
    parts.card = QRectF(row).marginsRemoved(kEmployeeCardMargins);
    const QRectF &card = parts.card;
    parts.avatar = QRectF(card.left() + 16, card.center().y() - 25, 50, 50);
    const qreal left = parts.avatar.right() + 14;
    const qreal width = card.right() - 12 - left;
    parts.name = QRectF(left, card.center().y() - 21, width, 22);
    parts.code = QRectF(left, card.center().y() + 2, width, 18);
    return parts;
}

namespace {
// Cards in a list that tell what floats over them where the lines and marks
// the row passes through end (an employee's avatar and two lines, a day's
// lines and chip), so it never leaves half a line under its edge, nor a
// card's bare foot under the last of them.
class CardLinesView : public QListView, public WholeRows
{
public:
    using LinesOf = std::function<QList<QRectF>(const QRect &row)>;
    CardLinesView(LinesOf linesOf, QWidget *parent) : QListView(parent), m_linesOf(std::move(linesOf))
    {
        // Scrolling by the user or by code is remembered, but not the values the bar is forced to
        // during a layout. Otherwise a short-lived taller view would overwrite the place
        // updateGeometries wants to return to.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (!m_laying)
                m_scrolled = value;
        });
    }
    // Takes and returns a y in the view's own coordinates, working in the viewport's between. In a
    // two-line day row of 112 at the top, y 65 falls in the labels (60 to 74) and gives 74, since
    // the values still follow below. At y 80 it falls in the values (75 to 93), nothing ends
    // lower, and the whole row goes: 112.
    int wholeRowBelow(int y) const override
    {
        const int at = y - viewport()->y();
        // An edge outside the viewport cuts no row, so it is handed back as it came; the same
        // holds below where no row lies under it.
        if (at <= 0 || at >= viewport()->height())
            return y;
        const QModelIndex index = indexAt(QPoint(viewport()->width() / 2, at));
        if (!index.isValid())
            return y;
        const QRect row = visualRect(index);
        const QList<QRectF> lines = m_linesOf(row);
        // Starts at the edge itself, so an edge that runs through no line stays where it is unless
        // all the lines of the card are already above it.
        int end = at;
        for (const QRectF &r : lines)
            if (r.top() < at && r.bottom() > at)
                end = qMax(end, int(std::ceil(r.bottom())));
        // Nothing of its own left under that: its bare rim goes too.
        if (std::none_of(lines.begin(), lines.end(), [end](const QRectF &r) { return r.bottom() > end; }))
            end = row.bottom() + 1;
        // Held to the viewport's height, so a row that is itself cut by the view's foot never
        // gives an end beyond what the view shows.
        return qMin(end, viewport()->height()) + viewport()->y();
    }

    // Rows anew open at their top.
    void reset() override
    {
        // The place belonged to the old rows; kept, the next layout would scroll the new ones to
        // it.
        QListView::reset();
        m_scrolled = 0;
    }

protected:
    // Made taller for a moment at its end (its page laid out anew as a
    // banner goes), it takes back where it was scrolled once it can: the
    // card under the pointer stays there.
    void updateGeometries() override
    {
        // The base class adjusts the bar's range here and may clamp its value, which sends
        // valueChanged while the flag is up and so leaves m_scrolled alone. Scrolled to 200 with
        // the maximum falling to 120, the bar stands at 120 and 200 is remembered; once the
        // maximum is 260 again, the bar goes back to 200. The flag must be down before that last
        // step.
        m_laying = true;
        QListView::updateGeometries();
        m_laying = false;
        QScrollBar *bar = verticalScrollBar();
        if (bar->value() != m_scrolled && m_scrolled <= bar->maximum())
            bar->setValue(m_scrolled);
    }

private:
    // Given a row's rectangle in viewport coordinates, returns its lines and marks in the same
    // coordinates. Only their tops and bottoms are read, so a rectangle without width counts as
    // well.
    LinesOf m_linesOf;
    int m_scrolled = 0; // where it was last scrolled, not where a layout clamped it
    bool m_laying = false;
};

// A card whose last line the banner reaches goes with its bare foot: the
// cover runs on down to its end, over its whole width, and paints none of
// its fill, rim or corners there.
class FootGoingCard : public SectionCard, public WholeRows, public BareLook
{
public:
    using SectionCard::SectionCard;
    // The last line is the visible direct child that reaches lowest, found anew each time because
    // the layout decides where it is. In a card 300 high whose button runs from 234, an edge at
    // 240 gives 300 and one at 200 stays 200. With no visible child lastTop stays at the card's
    // height, and the edge is returned unchanged.
    int wholeRowBelow(int y) const override
    {
        int lastTop = height();
        int lastBottom = -1;
        for (const QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child->geometry().bottom() > lastBottom) {
                lastBottom = child->geometry().bottom();
                lastTop = child->y();
            }
        return y > lastTop && y < height() ? height() : y;
    }
    void paintBare(QPainter &painter) const override
    {
        // When the area to paint reaches the card's last pixel row, nothing is drawn and the
        // ground beneath is left to show. Short of that, the card's own style ground is drawn, so
        // the strip looks like the card it covers.
        if (painter.clipRegion().boundingRect().bottom() >= height() - 1)
            return;
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
};
} // namespace

bool ReportEmployeeDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &,
                                       const QModelIndex &index)
{
    // False leaves the event unhandled where no row lies under the pointer; true further down
    // tells the view that the tooltip has been shown.
    if (!index.isValid())
        return false;
    const QJsonObject e = rowOf(index);
    QToolTip::showText(event->globalPos(),
                       ReportRules::textOr(e, QStringLiteral("employee_name"), QStringLiteral("Unknown")) + QStringLiteral("\n")
                           + JsonRead::text(e, QStringLiteral("employee_id")),
                       view);
    return true;
}

// ---- a day of the month ----

QSize ReportDayDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The two heights follow from partsOf. Less 8 for the card's margins and 24 for its padding,
    // 72 leaves 40 for one row of blocks, and 112 leaves 80, which is the date's 38, a gap of 8
    // and 34 for the times. The width is the one the page sets from the viewport, and it has to be
    // set before the list is laid out, since the height depends on it.
    return {m_width, oneRow(m_width) ? 72 : 112};
}

// Static geometry shared by paint and by the list's line finder; only the two-line form uses the
// chip's width, and then only sideways. A row 300 wide in that form has its inner area from x 18
// to 286 and y 14 to 94: the date from 14 to 34, the weekday from 35 to 51, the chip from 20 to
// 46, the labels from 60 to 74 and the values from 75 to 93.
ReportDayDelegate::Parts ReportDayDelegate::partsOf(const QRect &row, qreal chipWidth)
{
    Parts parts;
    parts.card = QRectF(row).marginsRemoved(kDayCardMargins);
    const QRectF inner = parts.card.adjusted(16, 12, -12, -12);
    const auto dateAt = [&](const QRectF &r) {
        parts.date = QRectF(r.left(), r.top(), r.width(), 20);
        parts.day = QRectF(r.left(), r.top() + 21, r.width(), 16);
    };
    const auto blockAt = [&](int i, const QRectF &r) {
        parts.labels[i] = QRectF(r.left(), r.top(), r.width(), 14);
        parts.values[i] = QRectF(r.left(), r.top() + 15, r.width(), 18);
    };
    if (oneRow(row.width())) {
        // Five equal columns: the date, the chip, then the three times, each 8 narrower than its
        // column to keep them apart. An inner width of 800 gives columns of 160 with blocks 152
        // wide.
        const qreal column = inner.width() / 5;
        dateAt(QRectF(inner.left(), inner.top(), column - 8, inner.height()));
        parts.chip = QRectF(inner.left() + column, inner.center().y() - 13, column - 8, 26);
        for (int i = 0; i < 3; ++i)
            blockAt(i, QRectF(inner.left() + column * (2 + i), inner.center().y() - 17, column - 8, 34));
    } else {
        // The date gives way to the chip, which keeps its full measured width at the right edge; a
        // longer status therefore shortens the room for the date.
        dateAt(QRectF(inner.left(), inner.top(), inner.width() - chipWidth - 8, 38));
        parts.chip = QRectF(inner.right() - chipWidth, inner.top() + 6, chipWidth, 26);
        const qreal top = inner.top() + 38 + 8;
        const qreal third = inner.width() / 3;
        for (int i = 0; i < 3; ++i)
            blockAt(i, QRectF(inner.left() + third * i, top, third - 4, 34));
    }
    return parts;
}

void ReportDayDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QJsonObject r = rowOf(index);
    const QString status = dayText(r, QStringLiteral("status"));
    const QColor colour = ReportRules::recordColor(status);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    CardDelegate::Look look;
    look.radius = 8;
    look.margins = kDayCardMargins;
    look.spread = 2;
    look.shadowDy = 1;
    look.shadowColor = QColor(0, 0, 0, 10);
    // The chip is measured with the font it is painted in, so both must use chipFont. The 20 added
    // here less the 6 taken off on each side when painting leaves the text 8 to spare: a status 50
    // wide gets a chip of 70 and a text area of 58.
    const QString chipText = ReportRules::capitalizeFirst(status);
    const QFont chipFont = CardDelegate::sized(option.font, 12, QFont::DemiBold);
    const Parts parts = partsOf(option.rect, QFontMetricsF(chipFont).horizontalAdvance(chipText) + 20);
    const QRectF &card = parts.card;
    const QPainterPath shape = CardDelegate::paintCard(p, card, look);
    p->setClipPath(shape);
    p->fillRect(QRectF(card.left(), card.top(), 4, card.height()), colour);
    p->setClipping(false);

    const QString date = dayText(r, QStringLiteral("date"));
    const QString in = dayText(r, QStringLiteral("check_in_time"));
    const QString out = dayText(r, QStringLiteral("check_out_time"));
    CardDelegate::paintLine(p, parts.date, ReportRules::reportDate(date), CardDelegate::sized(option.font, 14, QFont::DemiBold),
                            ReportLook::dark);
    CardDelegate::paintLine(p, parts.day, ReportRules::dayName(date), CardDelegate::sized(option.font, 12), ReportLook::grey600);
    QPainterPath chip;
    chip.addRoundedRect(parts.chip, 4, 4);
    QColor fill = colour;
    fill.setAlphaF(0.1);
    p->fillPath(chip, fill);
    CardDelegate::paintLine(p, parts.chip.adjusted(6, 0, -6, 0), chipText, chipFont, colour, Qt::AlignCenter);
    // The three lists are walked by one index together with the parts' labels and values, so their
    // order and their length of three must agree. A missing time shows as a dash, while the
    // duration is worked out from the raw texts, empty ones included.
    const QStringList labels{QStringLiteral("Check In"), QStringLiteral("Check Out"), QStringLiteral("Duration")};
    const QStringList values{in.isEmpty() ? QStringLiteral("-") : ReportRules::reportTime(in),
                             out.isEmpty() ? QStringLiteral("-") : ReportRules::reportTime(out), ReportRules::duration(in, out)};
    const bool one = oneRow(option.rect.width());
    for (int i = 0; i < 3; ++i) {
        // In the two-line form the outer blocks lean to the card's edges and the middle one is
        // centred; in one row all three are centred in their columns. The form is decided from the
        // row's width, as in partsOf, so the alignment always matches the geometry.
        const Qt::Alignment align = one || i == 1 ? Qt::AlignHCenter : i == 0 ? Qt::AlignLeft : Qt::AlignRight;
        CardDelegate::paintLine(p, parts.labels[i], labels.at(i), CardDelegate::sized(option.font, 10), ReportLook::grey600,
                                align | Qt::AlignVCenter);
        CardDelegate::paintLine(p, parts.values[i], values.at(i), CardDelegate::sized(option.font, 12, QFont::Medium),
                                ReportLook::dark, align | Qt::AlignVCenter);
    }
    p->restore();
}

// ---- the page ----

EmployeeAttendanceReportPage::EmployeeAttendanceReportPage(QWidget *parent)
    : QWidget(parent)
    , m_calls(this, EmployeeAttendanceCalls::reportEmployees().texts)
{
    // The constructor only builds and connects: no call goes out until the page is first shown.
    // The widgets that change later are created here once and then hidden, refilled or moved, so
    // their pointers stay good for the page's life.
    setObjectName(QStringLiteral("EmployeeAttendanceReportScreen"));
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    m_views = new QStackedWidget(this);
    fill->addWidget(m_views);

    // While the employees first load: the product, the screen, a spinner.
    m_loadingView = new QWidget(m_views);
    m_loadingView->setObjectName(QStringLiteral("reportLoading"));
    {
        auto *v = new QVBoxLayout(m_loadingView);
        v->addStretch(1);
        auto *badge = new QLabel(m_loadingView);
        badge->setFixedSize(72, 72);
        badge->setAlignment(Qt::AlignCenter);
        Theme::setStyleRole(badge, QStringLiteral("softPill"));
        Theme::setRoleColors(badge, ReportLook::primary, {}, {}, Qt::white);
        badge->setPixmap(Icons::pixmap(kReportSchool, Qt::white, 40, devicePixelRatioF()));
        v->addWidget(badge, 0, Qt::AlignHCenter);
        v->addWidget(reportText(QStringLiteral("tessarivolund"), Tokens::Type::display, ReportLook::dark, m_loadingView));
        v->addWidget(reportText(QStringLiteral("Employee Attendance Report"), Tokens::Type::body, ReportLook::grey600, m_loadingView));
        v->addWidget(new Spinner(36, m_loadingView), 0, Qt::AlignHCenter);
        v->addWidget(reportText(QStringLiteral("Loading..."), Tokens::Type::bodySmall, ReportLook::grey600, m_loadingView));
        v->addStretch(1);
    }
    // The loading view must be added first and the page second: start() moves on to the page by
    // its index, 1.
    m_views->addWidget(m_loadingView);

    auto *page = new QWidget(m_views);
    m_frame = FormPageFrame::fill(page, QStringLiteral("Employee Attendance Report"));
    // The product's logo before the title (the business icon where it
    // cannot be had); the title on one line, elided.
    auto *logo = new SiteKit::LogoTile(40, {Qt::transparent, Qt::transparent}, kReportBusiness, 0);
    logo->setObjectName(QStringLiteral("reportLogo"));
    logo->setShowsProductLogo(true);
    m_frame->header()->addLeading(logo);
    m_frame->header()->setTitleElided();
    m_views->addWidget(page);
    connect(m_frame, &FormPageFrame::backRequested, this,
            [this] { RecordSession::leave(this, RecordLeave::pop(), BusinessKind::Gym); });

    ConnectionWatchSetup watch;
    watch.banner = QStringLiteral("No internet connection. Some features may not work.");
    watch.offlineSaid = watch.banner;
    watch.offlineSaidMark = true;
    watch.restored = QStringLiteral("Internet connection restored!");
    watch.mark = true;
    // Built before the header's mark and the body are put together, since both take widgets from
    // it. Either widget may be absent, hence the tests before each use. Its online state is also
    // asked before the employees and the report are fetched.
    m_connection = new ConnectionWatch(this, watch);
    if (m_connection->mark())
        m_frame->header()->addTrailing(m_connection->mark());

    // The filters.
    m_filterCard = new FootGoingCard({QStringLiteral("Filter Options"), {}, kReportFilter});
    // This card, like the employees' card, is created without a parent; it gets one when arrange
    // first puts it into a layout.
    m_filterCard->setObjectName(QStringLiteral("filterCard"));
    m_month = new QComboBox(m_filterCard);
    m_month->setObjectName(QStringLiteral("monthBox"));
    // The item's data is what the report call sends: the month in two digits, so March is "03".
    // The items run from January, so an item's index is its month less one.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(ReportRules::monthFullName(m), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    m_year = new QComboBox(m_filterCard);
    m_year->setObjectName(QStringLiteral("yearBox"));
    // The local date decides the defaults. The years run from this one down to five years back,
    // six entries, so the current year is at index 0 and needs no selecting, while the month does.
    // The list is made once and does not follow a change of year while the page stays open.
    const QDate today = Clock::now().toLocalTime().date();
    for (int y = today.year(); y >= today.year() - 5; --y)
        m_year->addItem(QString::number(y), QString::number(y));
    m_month->setCurrentIndex(today.month() - 1);
    auto labelled = [this](const QString &label, QWidget *control) {
        auto *box = new QWidget(m_filterCard);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        auto *l = new QLabel(label, box);
        Theme::setText(l, Tokens::Type::label, ReportLook::dark);
        v->addWidget(l);
        v->addWidget(control);
        return box;
    };
    m_filterCard->body()->addWidget(labelled(QStringLiteral("Month"), m_month));
    m_filterCard->body()->addWidget(labelled(QStringLiteral("Year"), m_year));
    // The boxes load nothing by themselves; their values are read when this button, a click on an
    // employee or Retry starts a report.
    m_apply = new QPushButton(QStringLiteral("Apply Filters"), m_filterCard);
    m_apply->setObjectName(QStringLiteral("applyFilters"));
    Theme::setStyleRole(m_apply, QStringLiteral("empAttButton"));
    Theme::setRoleColors(m_apply, ReportLook::primary, ReportLook::blueHover);
    m_apply->setIcon(kReportSearch.toIcon(Qt::white, 18));
    m_apply->setFixedHeight(50);
    m_filterCard->body()->addWidget(m_apply);

    // The employees.
    m_employeesCard = new SectionCard({QStringLiteral("Employees"), {}, kReportPeople});
    m_employeesCard->setObjectName(QStringLiteral("employeesCard"));
    m_employeesArea = new QStackedWidget(m_employeesCard);
    m_employees = new JsonRowsModel(this);
    m_employeesView = new CardLinesView(
        [](const QRect &row) {
            const ReportEmployeeDelegate::Parts parts = ReportEmployeeDelegate::partsOf(row);
            return QList<QRectF>{parts.avatar, parts.name, parts.code};
        },
        m_employeesArea);
    m_employeesView->setObjectName(QStringLiteral("reportEmployees"));
    m_employeesView->setModel(m_employees);
    // The chosen card is painted from the id held by this delegate and not from the view's
    // selection, which a reset of the model would clear.
    m_employeeDelegate = new ReportEmployeeDelegate(m_employeesView);
    m_employeesView->setItemDelegate(m_employeeDelegate);
    m_employeesView->setUniformItemSizes(true);
    m_employeesView->setFrameShape(QFrame::NoFrame);
    m_employeesView->setMouseTracking(true);
    m_employeesView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_employeesView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_employeesEmpty = new QWidget(m_employeesArea);
    m_employeesEmpty->setObjectName(QStringLiteral("noEmployees"));
    {
        auto *v = new QVBoxLayout(m_employeesEmpty);
        v->addStretch(1);
        v->addWidget(reportIcon(kReportWarning, QColor(0x9E, 0x9E, 0x9E), 40, m_employeesEmpty));
        v->addWidget(reportText(QStringLiteral("No employees found"), Tokens::Type::bodyLarge, ReportLook::dark, m_employeesEmpty));
        v->addWidget(reportText(QStringLiteral("No employee records associated with your account."), Tokens::Type::small,
                                ReportLook::grey600, m_employeesEmpty));
        v->addStretch(1);
    }
    m_employeesFailed = new QWidget(m_employeesArea);
    {
        auto *v = new QVBoxLayout(m_employeesFailed);
        v->addStretch(1);
        v->addWidget(reportIcon(kReportError, ReportLook::accent, 40, m_employeesFailed));
        m_employeesFailure = reportText(QString(), Tokens::Type::bodySmall, ReportLook::accent, m_employeesFailed);
        m_employeesFailure->setObjectName(QStringLiteral("employeesFailure"));
        v->addWidget(m_employeesFailure);
        m_employeesRetry = new QPushButton(QStringLiteral("Retry"), m_employeesFailed);
        m_employeesRetry->setProperty("kind", "primary");
        v->addWidget(m_employeesRetry, 0, Qt::AlignHCenter);
        v->addStretch(1);
    }
    // One of the three is shown at a time, and loadEmployees picks it: the list, the note that
    // there are none, or the failure with its Retry.
    m_employeesArea->addWidget(m_employeesView);
    m_employeesArea->addWidget(m_employeesEmpty);
    m_employeesArea->addWidget(m_employeesFailed);
    m_employeesCard->body()->addWidget(m_employeesArea, 1);

    // The report: its top block, then the days.
    m_reportCard = new SectionCard;
    m_reportCard->setObjectName(QStringLiteral("reportCard"));
    // Holds the heading, the prompt and the failure, of which showBlock lets one be seen. It
    // shares the card's height with the list of days below it.
    m_top = new QWidget(m_reportCard);
    auto *topBlocks = new QVBoxLayout(m_top);
    topBlocks->setContentsMargins(0, 0, 0, 0);
    m_headerBand = new QWidget(m_top);
    m_headerBand->setObjectName(QStringLiteral("reportHeader"));
    {
        Theme::setStyleRole(m_headerBand, QStringLiteral("empAttBand"));
        // Under the offline banner its blue ground goes with its words, no bare strip of it left.
        keepWhole(m_headerBand);
        auto *h = new QHBoxLayout(m_headerBand);
        h->setContentsMargins(14, 12, 14, 12);
        h->addWidget(reportIcon(kReportCalendar, ReportLook::primary, 22, m_headerBand));
        m_heading = reportText(QString(), Tokens::Type::bodyLarge, ReportLook::dark, m_headerBand, Qt::AlignLeft | Qt::AlignVCenter);
        m_heading->setObjectName(QStringLiteral("reportHeading"));
        h->addWidget(m_heading, 1);
    }
    m_prompt = new QWidget(m_top);
    m_prompt->setObjectName(QStringLiteral("reportPrompt"));
    {
        auto *v = new QVBoxLayout(m_prompt);
        v->addStretch(1);
        m_promptIcon = new QLabel(m_prompt);
        m_promptIcon->setAlignment(Qt::AlignCenter);
        v->addWidget(m_promptIcon);
        m_promptTitle = reportText(QString(), Tokens::Type::titleSmall, ReportLook::dark, m_prompt);
        m_promptTitle->setObjectName(QStringLiteral("promptTitle"));
        m_promptText = reportText(QString(), Tokens::Type::bodySmall, ReportLook::grey600, m_prompt);
        m_promptText->setObjectName(QStringLiteral("promptText"));
        v->addWidget(m_promptTitle);
        v->addWidget(m_promptText);
        v->addStretch(1);
    }
    m_reportFailed = new QWidget(m_top);
    m_reportFailed->setObjectName(QStringLiteral("reportFailed"));
    {
        auto *v = new QVBoxLayout(m_reportFailed);
        v->addStretch(1);
        v->addWidget(reportIcon(kReportError, ReportLook::accent, 40, m_reportFailed));
        m_reportFailure = reportText(QString(), Tokens::Type::bodySmall, ReportLook::accent, m_reportFailed);
        m_reportFailure->setObjectName(QStringLiteral("reportFailure"));
        v->addWidget(m_reportFailure);
        m_reportRetry = new QPushButton(QStringLiteral("Retry"), m_reportFailed);
        m_reportRetry->setProperty("kind", "primary");
        v->addWidget(m_reportRetry, 0, Qt::AlignHCenter);
        v->addStretch(1);
    }
    topBlocks->addWidget(m_headerBand);
    topBlocks->addWidget(m_prompt, 1);
    topBlocks->addWidget(m_reportFailed, 1);
    m_days = new JsonRowsModel(this);
    // The chip's width moves none of its rows.
    m_daysView = new CardLinesView(
        [](const QRect &row) {
            const ReportDayDelegate::Parts parts = ReportDayDelegate::partsOf(row, 0);
            return QList<QRectF>{parts.date, parts.day, parts.chip, parts.labels[0], parts.values[0]};
        },
        m_reportCard);
    m_daysView->setObjectName(QStringLiteral("reportDays"));
    m_daysView->setModel(m_days);
    m_dayDelegate = new ReportDayDelegate(m_daysView);
    m_daysView->setItemDelegate(m_dayDelegate);
    m_daysView->setUniformItemSizes(true);
    m_daysView->setFrameShape(QFrame::NoFrame);
    m_daysView->setSelectionMode(QAbstractItemView::NoSelection);
    m_daysView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_daysView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A day's row has one or two lines of blocks by the viewport's width, and that changes with a
    // scroll bar as well as with the window, so it is the viewport that is watched and not the
    // view.
    m_daysView->viewport()->installEventFilter(this);
    m_reportCard->body()->addWidget(m_top, 1);
    m_reportCard->body()->addWidget(m_daysView, 1);

    // The two arrangements the cards move between.
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Over the top of the cards, not above them: a lost connection moves
    // nothing under the pointer. On the page's own ground, ending on whole
    // lines of the cards passing under it as they scroll.
    if (QWidget *banner = m_connection->banner()) {
        banner->layout()->setContentsMargins(16, 12, 16, 0);
        // Where narrow, the page is the column's own white fill, not the frame's grey.
        floatOverPageTop(banner, column, false, true, [this](QPainter &p, const QWidget *over) {
            // The arrangements are built further down, so this may run only when something is
            // painted, not while the constructor is still at work. It reads the current one each
            // time, because the ground changes with the layout.
            if (m_arrangements->currentWidget() != m_narrowView || !m_narrowView->widget())
                return FormPageFrame::paintGroundUnder(p, over);
            const QWidget *page = m_narrowView->widget();
            p.fillRect(over->rect(), page->palette().brush(page->backgroundRole()));
            return true;
        });
    }
    m_arrangements = new QStackedWidget(m_body);
    // Wide, the cards fill the window: it scrolls only by the room kept
    // above them for the banner, on the frame's own ground.
    m_wideView = new QScrollArea(m_arrangements);
    m_wideView->setObjectName(QStringLiteral("reportWide"));
    m_wideView->setWidgetResizable(true);
    m_wideView->setFrameShape(QFrame::NoFrame);
    m_wideView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *wide = new QWidget;
    auto *wideColumn = new WindowTallColumn(wide);
    wideColumn->setContentsMargins(0, 0, 0, 0);
    wideColumn->setSpacing(0);
    auto *cards = new QWidget(wide);
    wideColumn->addWidget(cards, 1);
    m_wideView->setWidget(wide);
    // setWidget turns on the content's background fill, so switching it off has to come after that
    // call. With both fills off, the frame's ground shows through between the cards.
    m_wideView->viewport()->setAutoFillBackground(false);
    wide->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    m_wideLeft = new QVBoxLayout;
    m_wideLeft->setSpacing(16);
    m_wideRight = new QVBoxLayout;
    // The employees card fills what the filter card leaves, down to its own
    // least height: its lines do not hold it at their full height, which
    // would squeeze the filter card in a short window.
    m_wideEmployees = new QWidget(cards);
    auto *employeesColumn = new WindowTallColumn(m_wideEmployees);
    employeesColumn->setContentsMargins(0, 0, 0, 0);
    m_wideLeft->addWidget(m_wideEmployees, 1);
    // The columns share the width 4 to 8, a third and two thirds. Of 1000, the margins take 32 and
    // the gap 16, so 952 remain: about 317 on the left and 635 on the right, as long as the cards'
    // least widths allow.
    row->addLayout(m_wideLeft, 4);
    row->addLayout(m_wideRight, 8);
    m_narrowView = new QScrollArea(m_arrangements);
    m_narrowView->setWidgetResizable(true);
    m_narrowView->setFrameShape(QFrame::NoFrame);
    auto *narrow = new QWidget;
    m_narrowColumn = new QVBoxLayout(narrow);
    m_narrowColumn->setContentsMargins(16, 16, 16, 16);
    m_narrowColumn->setSpacing(16);
    m_narrowView->setWidget(narrow);
    m_arrangements->addWidget(m_wideView);
    m_arrangements->addWidget(m_narrowView);
    column->addWidget(m_arrangements, 1);
    // What the banner covers of the cards' top is reached by scrolling up.
    if (QWidget *banner = m_connection->banner()) {
        // Both columns get the room, as the banner floats over whichever arrangement is shown and
        // the width may change while it is up.
        KeptTopRoom::under(banner, wideColumn);
        KeptTopRoom::under(banner, m_narrowColumn);
    }
    m_frame->setBody(m_body);
    m_body->installEventFilter(this);
    // arrange does nothing when the state stays the same, so the flag is set to the opposite
    // first. That forces the cards into a layout at once; the body's first resize then corrects
    // the choice if the page is narrow.
    m_wide = false;
    arrange(true);
    showTop();

    connect(m_employeesView, &QListView::clicked, this, [this](const QModelIndex &i) { chooseEmployee(i.row()); });
    // The task returned is dropped here and in the connections like it. A QCoro task starts
    // running at the call and goes on without its handle, which is why the coroutines guard
    // themselves against the page's end.
    connect(m_apply, &QPushButton::clicked, this, [this] { loadReport(); });
    connect(m_employeesRetry, &QPushButton::clicked, this, [this] { loadEmployees(); });
    connect(m_reportRetry, &QPushButton::clicked, this, [this] { loadReport(); });
    connect(&ImageStore::instance(), &ImageStore::changed, m_employeesView->viewport(), qOverload<>(&QWidget::update));
    // What could not load while offline loads now.
    connect(m_connection, &ConnectionWatch::restored, this, [this] {
        // Only a list that has not come yet is asked for; once it is there, a connection that
        // drops and returns leaves it and the choice alone. Before the first show nothing is
        // asked, as start() will do so.
        if (m_started && !m_employeesLoaded)
            loadEmployees();
    });
    m_views->setCurrentWidget(m_loadingView);
}

bool EmployeeAttendanceReportPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event is passed on in any case. The delegate must have the new width
    // before the list is laid out again, because the rows' heights are taken from it.
    if (event->type() == QEvent::Resize) {
        if (watched == m_body)
            arrange(m_body->width() >= kWideFrom);
        else if (watched == m_daysView->viewport()) {
            m_dayDelegate->setWidth(m_daysView->viewport()->width());
            m_daysView->doItemsLayout();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EmployeeAttendanceReportPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag is raised before start(), which runs at once up to its first wait, and it is never
    // lowered, so showing the page again loads nothing anew.
    if (!m_started) {
        m_started = true;
        start();
    }
}

// Moves the same three cards instead of keeping two sets, so the filters, the rows and the
// connections stay as they are. Adding a widget to a layout under another parent takes it out of
// its old one and gives it the new parent, so no step for removing is needed.
void EmployeeAttendanceReportPage::arrange(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    if (wide) {
        // Inserted at the top, because the holder of the employees card stays in this column for
        // good and would otherwise come first.
        m_wideLeft->insertWidget(0, m_filterCard);
        m_wideEmployees->layout()->addWidget(m_employeesCard);
        m_wideRight->addWidget(m_reportCard, 1);
        // Undoes the fixed heights of the narrow form; a fixed height sets both limits, so both
        // have to be released before the lists can fill the window.
        m_employeesArea->setMinimumHeight(0);
        m_employeesArea->setMaximumHeight(QWIDGETSIZE_MAX);
        m_daysView->setMinimumHeight(0);
        m_daysView->setMaximumHeight(QWIDGETSIZE_MAX);
        m_arrangements->setCurrentWidget(m_wideView);
    } else {
        m_narrowColumn->addWidget(m_filterCard);
        m_narrowColumn->addWidget(m_employeesCard);
        m_narrowColumn->addWidget(m_reportCard);
        m_narrowColumn->addStretch(1);
        // Stacked, the whole page scrolls and gives the lists no height to fill, so each gets a
        // fixed one and scrolls within it.
        m_employeesArea->setFixedHeight(200);
        m_daysView->setFixedHeight(300);
        m_arrangements->setCurrentWidget(m_narrowView);
    }
    // The prompts are larger side by side.
    Theme::setText(m_promptTitle, wide ? Tokens::TextStyle{18, QFont::Bold} : Tokens::TextStyle{16, QFont::Bold}, ReportLook::dark);
    Theme::setText(m_promptText, wide ? Tokens::Type::bodySmall : Tokens::Type::small, ReportLook::grey600);
    // The prompt's icon is a pixmap rendered at 60 or 40 by the arrangement, so the block has to
    // be filled again after a change.
    showTop();
}

QWidget *EmployeeAttendanceReportPage::reportTop() const
{
    // Kept as a pointer instead of being found by visibility: isVisible is false for every block
    // while the page itself is hidden.
    return m_shownTop;
}

void EmployeeAttendanceReportPage::showBlock(QWidget *block)
{
    // Expects one of the three blocks in the loop, and shows it and hides the other two. The
    // caller shows or hides the list of days itself.
    m_shownTop = block;
    for (QWidget *w : {m_headerBand, m_prompt, m_reportFailed})
        w->setVisible(w == block);
    // A prompt fills the card; the heading leaves the rest to the days.
    auto *card = m_reportCard->body();
    card->setStretchFactor(m_top, block == m_headerBand ? 0 : 1);
    card->setStretchFactor(m_daysView, block == m_headerBand ? 1 : 0);
}

// Picks by rank: a failure comes before everything, then days to show, then a prompt. It only
// reads the members, so it can be called at any time, as arrange does, without asking the service
// again.
void EmployeeAttendanceReportPage::showTop()
{
    const int iconSize = m_wide ? 60 : 40;
    if (!m_failure.isEmpty()) {
        m_reportFailure->setText(m_failure);
        showBlock(m_reportFailed);
        m_daysView->hide();
        return;
    }
    if (m_shownEmployee && !m_days->rows().isEmpty()) {
        // Names the employee and the month the answer was for, not what the boxes say now. If the
        // month box is turned to April while March's days are shown, the heading stays at March
        // until a new report comes.
        const QString name = JsonRead::text(*m_shownEmployee, QStringLiteral("employee_name"), QStringLiteral("Employee"));
        m_heading->setText(QStringLiteral("%1's Attendance - %2 %3")
                               .arg(name, ReportRules::monthFullName(m_shownMonth.month()))
                               .arg(m_shownMonth.year()));
        showBlock(m_headerBand);
        m_daysView->show();
        return;
    }
    m_daysView->hide();
    showBlock(m_prompt);
    // An employee counts as having no records only once a report has come back for someone; a
    // choice whose first answer is still awaited keeps the invitation to select.
    if (!m_chosenId.isEmpty() && m_shownEmployee) {
        m_promptIcon->setPixmap(Icons::pixmap(kReportCalendar, QColor(0x9E, 0x9E, 0x9E), iconSize, devicePixelRatioF()));
        m_promptTitle->setText(QStringLiteral("No attendance records found"));
        m_promptText->setText(QStringLiteral("No attendance data available for the selected period."));
    } else {
        m_promptIcon->setPixmap(Icons::pixmap(kReportPersonSearch, QColor(0x9E, 0x9E, 0x9E), iconSize, devicePixelRatioF()));
        m_promptTitle->setText(QStringLiteral("Select an Employee"));
        m_promptText->setText(QStringLiteral("Please select an employee from the list to view their attendance report."));
    }
}

QCoro::Task<> EmployeeAttendanceReportPage::start()
{
    QPointer<EmployeeAttendanceReportPage> self(this);
    // After every wait the page may be gone, so self is tested before any member is touched.
    // Without a session the coroutine ends here and the loading view stays up.
    const auto me = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self || !me)
        co_return;
    // Goes on to the page whether or not the list came: loadEmployees shows its own failure inside
    // the employees card, where Retry can be pressed.
    co_await loadEmployees();
    if (!self)
        co_return;
    m_loading = false;
    m_views->setCurrentIndex(1);
}

QCoro::Task<> EmployeeAttendanceReportPage::loadEmployees()
{
    QPointer<EmployeeAttendanceReportPage> self(this);
    const auto me = RecordSession::current();
    if (!me)
        co_return;
    if (!m_connection->isOnline()) {
        // Nothing is asked offline; the list loads when the connection returns.
        m_connection->refuseIfOffline();
        m_employeesFailure->setText(QStringLiteral("No internet connection. The employees load when it returns."));
        // Retry is hidden because the restored connection starts the load by itself. The failure
        // branch below has to show it again, since it may still be hidden from here.
        m_employeesRetry->hide();
        m_employeesArea->setCurrentWidget(m_employeesFailed);
        co_return;
    }
    CallOptions options;
    // Start, Retry and a restored connection can all ask for this list; under one slot an
    // overtaken call comes back as dropped and changes nothing.
    options.slot = QStringLiteral("employees");
    options.showErrors = false;
    options.busy = {m_employeesRetry};
    CallInput input{{QStringLiteral("user_id"), me->userId}};
    const CallShape employees = CallShape(EmployeeAttendanceCalls::reportEmployees().shape).readingLists({QStringLiteral("employees")});
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(employees, input, options);
    if (!self || outcome.dropped)
        co_return;
    std::optional<RecordList> rows;
    if (outcome)
        rows = outcome.list(QStringLiteral("employees"));
    // No list is told apart from an empty one: an empty list is a good answer and leads to the
    // note that there are no employees. The message depends on the cause: a call that succeeded
    // without a readable list gets the unreadable text with its status, a failed call brings its
    // own.
    if (!rows) {
        m_employeesFailure->setText(outcome ? ApiErrors::unreadableAfter(QStringLiteral("Error loading employees: "), QStringLiteral("no employee list"), outcome.failure.status)
                                            : outcome.failure.message);
        m_employeesRetry->show();
        m_employeesArea->setCurrentWidget(m_employeesFailed);
        co_return;
    }
    m_employeesLoaded = true;
    m_employees->setRows(*rows);
    m_employeesArea->setCurrentWidget(rows->isEmpty() ? m_employeesEmpty : static_cast<QWidget *>(m_employeesView));
}

// The id is stored before loadReport, which reads it. The row is used only now and not kept,
// because new rows may come in another order. Clicking the chosen employee again simply fetches
// the report once more.
void EmployeeAttendanceReportPage::chooseEmployee(int row)
{
    if (row < 0 || row >= m_employees->rows().size())
        return;
    m_chosenId = ReportRules::idOf(m_employees->rows().at(row));
    m_employeeDelegate->setChosenId(m_chosenId);
    m_employeesView->setCurrentIndex(m_employees->index(row));
    m_employeesView->viewport()->update();
    loadReport();
}

QCoro::Task<> EmployeeAttendanceReportPage::loadReport()
{
    QPointer<EmployeeAttendanceReportPage> self(this);
    // With nobody chosen, Apply does nothing, and since that is tested first, the offline refusal
    // is not raised for it either.
    if (m_chosenId.isEmpty() || m_connection->refuseIfOffline())
        co_return;
    const auto me = RecordSession::current();
    if (!me)
        co_return;
    // Copied before the wait, because the boxes and the choice can change during it; the heading's
    // month below comes from these copies.
    const QString id = m_chosenId;
    const QString month = m_month->currentData().toString();
    const QString year = m_year->currentData().toString();
    CallOptions options;
    // A newer choice drops the answer of an older one.
    options.slot = QStringLiteral("report");
    options.showErrors = false;
    // The runner was made with the employees' texts, so the report's own have to be handed over
    // with the call.
    options.texts = EmployeeAttendanceCalls::report().texts;
    CallInput input{{QStringLiteral("user_id"), me->userId},
                    {QStringLiteral("employee_id"), id},
                    {QStringLiteral("month"), month},
                    {QStringLiteral("year"), year}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(EmployeeAttendanceCalls::report().shape, input, options);
    // The id is compared as well as the slot. An employee chosen while offline changes m_chosenId
    // but starts no call, so an older report still under way is not dropped by the slot; its
    // answer is for someone else and is left out here.
    if (!self || outcome.dropped || id != m_chosenId)
        co_return;
    std::optional<RecordList> rows;
    if (outcome)
        rows = outcome.list(QStringLiteral("attendance_records"));
    if (!rows) {
        m_failure = outcome ? ApiErrors::unreadableAfter(QStringLiteral("Error loading attendance records: "), QStringLiteral("no record list"), outcome.failure.status)
                            : outcome.failure.message;
        // The days of an earlier report go, so that none stand behind the failure. The message
        // stays until a later report succeeds, and while it is set showTop shows nothing else.
        m_days->setRows({});
        showTop();
        co_return;
    }
    m_failure.clear();
    const QJsonValue employee = outcome.value->value(QStringLiteral("selected_employee"));
    m_shownEmployee = employee.isObject() ? std::optional(employee.toObject()) : std::nullopt;
    // Built from the values that were sent, "03" and its year giving the first of March. Like the
    // employee and the rows, it must be in place before showTop, which reads all three.
    m_shownMonth = QDate(year.toInt(), month.toInt(), 1);
    m_days->setRows(*rows);
    showTop();
    // Another employee's or month's days start from their first.
    m_daysView->scrollToTop();
    // Only days that show are brought into sight: a hidden list keeps a
    // place of its own the page would scroll to for nothing.
    if (m_narrowView->isVisible() && !m_daysView->isHidden())
        m_narrowView->ensureWidgetVisible(m_daysView, 0, 16);
}

#include "moc_employee_attendance_report_page.cpp"
