/*
 * Shows one chosen day of sessions under a sideways strip of dates, and lets the user pick a day,
 * share it, and add, edit or delete slots. A change of day goes through selectDate, which rebuilds
 * the strip and starts load; load waits for the answer, stores the sorted slots in m_entries, and
 * showContent picks the spinner, message or list page from m_loading, m_error and m_entries. While
 * a load runs, m_entries may still hold the day before, so m_loading has to be asked first.
 * Running deletes are kept by id in m_deleting, which both new and existing cards consult.
 */
#include "view_schedule_screen.h"
#include "ui/lists/cards_ahead.h"
#include "ui/child_drag.h"
#include "ui/lists/list_failure.h"

#include "create_schedule_screen.h"
#include "core/clock.h"
#include "schedule_calls.h"
#include "schedule_document.h"
#include "ui/popup/popup.h"
#include "ui/glass/glass_labels.h"
#include "net/api_errors.h"
#include "ui/eliding_label.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_card.h"
#include "ui/calendar_parts.h"
#include "ui/motion.h"
#include "ui/navigator.h"
#include "ui/pull_to_refresh.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCharFormat>
#include "ui/motion.h"

#include <QScrollBar>
#include <QStackedWidget>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ViewScheduleParts {

const QColor kDayNavy(0x02, 0x2F, 0x40);
const QColor kDayTeal(0x0E, 0x8F, 0xA6);
// On tiles and cards amber stands for the present: the dot under today and the rim and bar of a
// slot now in progress.
const QColor kDayAmber(0xF2, 0xA9, 0x3B);
const QColor kDayRed(0xDC, 0x26, 0x26);
// Today's mark (a calendar with the day blocked in) and the calendar of a
// month, which the bar keeps apart: a row of dots would pass for the former.
constexpr char16_t kTodayGlyph = 0xe8df, kCalendarGlyph = 0xebcc;

// The button is made without a parent and is handed to the app bar by the screen's constructor.
// The object name is a handle for lookups and is not shown; the tooltip is the only wording the
// user sees.
QToolButton *dayBarButton(char16_t glyph, const QString &tip, const QString &name)
{
    auto *b = new QToolButton;
    b->setIcon(Icons::icon(MaterialIcon(glyph), kDayNavy, 22));
    // Drawn at the size it was made (the style's 16 blurs the glyphs together).
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tip);
    b->setObjectName(name);
    b->setAutoRaise(true);
    return b;
}

// A day of the strip: its weekday over its day of the month over a dot
// (amber on today), painted whole in the tile; the chosen day filled navy
// to teal with white text, the others white with a thin teal rim.
class DayTile : public QAbstractButton
{
public:
    // The weekday is taken from a fixed English locale, so the strip reads the same whatever the
    // system language. The button's own text, such as "Mon 5", is not what paintEvent draws; it
    // describes the tile as a whole, while m_weekday and m_day are painted on separate lines.
    DayTile(const QDate &day, bool today, bool chosen) : m_today(today)
    {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        m_weekday = english.toString(day, QStringLiteral("ddd"));
        setText(m_weekday + QLatin1Char(' ') + QString::number(day.day()));
        m_day = QString::number(day.day());
        setCheckable(true);
        setChecked(chosen);
        setCursor(Qt::PointingHandCursor);
    }
    QString weekday() const { return m_weekday; }
    QSize sizeHint() const override { return {58, 72}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so the one pixel rim, which is drawn centred on the
        // outline, is not cut off by the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isChecked()) {
            QLinearGradient fill(box.topLeft(), box.bottomRight());
            fill.setColorAt(0, kDayNavy);
            fill.setColorAt(1, kDayTeal);
            p.setBrush(fill);
            p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        } else {
            p.setBrush(underMouse() ? QColor(0xF0, 0xFA, 0xFB) : QColor(Qt::white));
            p.setPen(QPen(QColor(kDayTeal.red(), kDayTeal.green(), kDayTeal.blue(), 90), 1));
        }
        p.drawRoundedRect(box, 12, 12);
        const QColor ink = isChecked() ? QColor(Qt::white) : kDayNavy;
        QFont small = font();
        small.setPixelSize(int(Tokens::Type::caption.px));
        QFont big = font();
        big.setPixelSize(18);
        big.setWeight(QFont::Bold);
        // The lines are stacked from the top by font height. With a small font 15 high and a big
        // one 23 high, the number starts at 25 and the dot's centre lies at 10 + 15 + 23 + 5 = 53,
        // which leaves room in a tile 72 high; larger fonts push the dot down.
        const int top = 10;
        const int smallH = QFontMetrics(small).height(), bigH = QFontMetrics(big).height();
        p.setPen(ink);
        p.setFont(small);
        p.drawText(QRect(0, top, width(), smallH), Qt::AlignCenter, m_weekday);
        p.setFont(big);
        p.drawText(QRect(0, top + smallH, width(), bigH), Qt::AlignCenter, m_day);
        if (m_today) {
            p.setPen(Qt::NoPen);
            p.setBrush(kDayAmber);
            p.drawEllipse(QPointF(width() / 2.0, top + smallH + bigH + 5), 3, 3);
        }
    }

private:
    QString m_weekday, m_day;
    bool m_today = false;
};

// The page's glass: a light white gradient with a thin teal rim; a slot
// happening now wears a thicker amber one.
GlassCard::Params dayGlass(QWidget *child, bool highlighted)
{
    const QColor rim = highlighted ? kDayAmber : Glass::withAlpha(kDayTeal, 0.35);
    GlassCard::Params look{child, QMargins(14, 12, 14, 12), 18, 14, true,
                           {Glass::withAlpha(Qt::white, 0.85), Glass::withAlpha(Qt::white, 0.55)}, rim, highlighted ? 1.6 : 1.0};
    return look;
}

// The teacher's and the room's pills side by side while they fit, else one
// under the other; a pill wider than the row is cut with an ellipsis (its
// tooltip keeps the whole text).
class SlotPills : public QWidget
{
public:
    void add(GlassPill *pill)
    {
        // Taking the pill as a child ties its life to this widget. The full label is stored beside
        // it because place() may later write a shortened one into the pill's params. Both lists
        // grow together, so index i means the same pill in each.
        pill->setParent(this);
        m_pills << pill;
        m_texts << pill->params().label;
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override
    {
        // Each pill adds a gap after itself and the last gap is taken off again: pills of 80 and
        // 60 give 80 + 6 + 60 + 6 - 6 = 146. With no pills the sum would be -6, hence the floor of
        // 0, and the height is asked for a width of at least 1.
        int w = 0;
        for (const GlassPill *p : m_pills)
            w += p->sizeHint().width() + kGap;
        return {qMax(0, w - kGap), heightForWidth(qMax(1, w - kGap))};
    }
    // Narrow on purpose: the row may shrink to this width, because place() wraps and shortens
    // pills instead of demanding their full length.
    QSize minimumSizeHint() const override { return {kLeast, heightForWidth(kLeast)}; }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }

private:
    static constexpr int kGap = 6;
    static constexpr int kLeast = 60;
    // Lays the pills out at this width (or only measures); gives the height.
    int place(int width, bool apply) const
    {
        // x and y are where the next pill goes and line is the tallest pill of the current row. At
        // width 200, pills of 120 and 90, both 24 high, do not share a row: the second would end
        // at 126 + 90 = 216, so it moves to y = 30 and the height returned is 54. Measuring and
        // placing share this loop so that the height promised to the layout matches what
        // resizeEvent does.
        int x = 0, y = 0, line = 0;
        for (int i = 0; i < m_pills.size(); ++i) {
            GlassPill *pill = m_pills[i];
            // Measured from the full text, not from what the pill shows now; otherwise a pill
            // shortened once would stay short when the row grows wider.
            GlassPill::Params params = pill->params();
            params.label = m_texts[i];
            int w = GlassPill::sizeFor(params).width();
            if (w > width) {
                // Cut to the row: the text's room less the pill's own parts.
                const QFontMetrics fm(Glass::font(params.fontSize, QFont::Bold, 0.4));
                // The text gives up exactly what the pill has too much. A pill 150 wide with 110
                // of text in a row of 100 is 50 over, so the text is cut to 60. The font must
                // match the pill's own for this sum to hold.
                params.label = fm.elidedText(m_texts[i], Qt::ElideRight, qMax(0, fm.horizontalAdvance(m_texts[i]) - (w - width)));
                w = width;
            }
            // The test for x > 0 keeps the first pill of a row where it is; without it a pill as
            // wide as the row could leave an empty line above itself.
            if (x > 0 && x + w > width) {
                x = 0;
                y += line + kGap;
                line = 0;
            }
            const int h = pill->sizeHint().height();
            if (apply) {
                // Params are written back only when the label changes, since this runs on every
                // resize and mostly finds the same text.
                if (params.label != pill->params().label)
                    pill->setParams(params);
                pill->setGeometry(x, y, w, h);
            }
            x += w + kGap;
            line = qMax(line, h);
        }
        return y + line;
    }
    QList<GlassPill *> m_pills;
    QStringList m_texts;
};

// The strip scrolls without a bar of its own: a wheel (either way) moves
// it sideways, and so does dragging it by a tile; a drag ends without a
// tap on the tile it began on.
class StripScroll : public QObject
{
public:
    // The bar is held apart: the tiles' last events come while the strip is
    // being taken down, when it is no longer a scroll area.
    explicit StripScroll(QScrollArea *strip)
        : QObject(strip), m_bar(strip->horizontalScrollBar()),
          m_drag(new ChildDrag(this, {.started = [this] { m_fromValue = m_bar ? m_bar->value() : 0; },
                                      .moved = [this](int dx) {
                                          if (m_bar)
                                              m_bar->setValue(m_fromValue - dx);
                                      }}))
    {
    }
    // Tiles need watching one by one as well as the viewport: a wheel turn or press over a tile is
    // delivered to the tile first. buildStrip therefore calls this for every tile it makes.
    void watch(QWidget *w)
    {
        w->installEventFilter(this);
        m_drag->watch(w);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        QScrollBar *bar = m_bar;
        if (!bar || event->type() != QEvent::Wheel)
            return false;
        const QPoint turn = static_cast<QWheelEvent *>(event)->angleDelta();
        const QPoint pixels = static_cast<QWheelEvent *>(event)->pixelDelta();
        // Pixel deltas are used as they are when the device sends them; otherwise an angle of 120,
        // one notch of a usual wheel, moves the strip by kStride, one tile. The axis with the
        // larger turn wins, so a vertical wheel works too. An angle of -120 gives -kStride, and
        // subtracting it below moves the strip on to later days.
        const int by = !pixels.isNull() ? (qAbs(pixels.x()) > qAbs(pixels.y()) ? pixels.x() : pixels.y())
                                        : (qAbs(turn.x()) > qAbs(turn.y()) ? turn.x() : turn.y()) * ViewScheduleScreen::kStride / 120;
        bar->setValue(bar->value() - by);
        // The event is consumed, so the scroll area does not scroll a second time for the same
        // turn.
        return true;
    }

private:
    // Becomes null when the bar is destroyed, which is why both the drag and the wheel handler
    // test it before use.
    QPointer<QScrollBar> m_bar;
    ChildDrag *m_drag;
    // The bar's value when the drag began. Movement is applied to this fixed start: from 200, a
    // drag of 30 to the left (dx = -30) sets 230, so the tiles follow the pointer.
    int m_fromValue = 0;
};

QLabel *dayLine(const QString &text, Tokens::TextStyle style, const QColor &color)
{
    auto *l = new QLabel(text);
    l->setWordWrap(true);
    Theme::setText(l, style, color);
    return l;
}

} // namespace ViewScheduleParts

using namespace ViewScheduleParts;

ViewScheduleScreen::ViewScheduleScreen(QString userName, QWidget *parent)
    : QWidget(parent), m_userName(std::move(userName)), m_calls(this)
{
    m_calls.setTexts(ScheduleCalls::texts());
    m_calls.setErrorPresenter([this](const QString &message) { toast(message); });
    // The chosen day and the day the strip is built around start out equal. selectDate moves
    // m_anchor only on a jump, so a tap on a tile does not shift the range of dates.
    m_selected = m_anchor = Clock::now().date();

    QToolButton *today = dayBarButton(kTodayGlyph, QStringLiteral("Jump to today"), QStringLiteral("jumpToday"));
    QToolButton *pick = dayBarButton(kCalendarGlyph, QStringLiteral("Pick a date"), QStringLiteral("pickDate"));
    QToolButton *shareDay = dayBarButton(0xe80d, QStringLiteral("Share this day"), QStringLiteral("shareDay"));
    connect(today, &QToolButton::clicked, this, [this] { selectDate(Clock::now().date(), true); });
    connect(pick, &QToolButton::clicked, this, [this] { pickDate(); });
    connect(shareDay, &QToolButton::clicked, this, &ViewScheduleScreen::share);
    GlassAppBar::Options barLook;
    barLook.clear = true;
    GlassAppBar *bar = glassAppBar(this, QStringLiteral("Schedule"), {today, pick, shareDay}, barLook);

    auto *body = new QWidget;
    body->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 4, 16, 0);
    column->setSpacing(10);

    auto *summaryInside = new QWidget;
    auto *summaryLines = new QVBoxLayout(summaryInside);
    summaryLines->setContentsMargins(0, 0, 0, 0);
    summaryLines->setSpacing(4);
    m_name = new ElidingLabel(m_userName.trimmed());
    m_name->setObjectName(QStringLiteral("userName"));
    Theme::setText(m_name, Tokens::Type::bodyLarge, kDayNavy);
    m_name->setVisible(!m_userName.trimmed().isEmpty());
    m_day = dayLine({}, Tokens::Type::subtitle, kDayNavy);
    m_day->setObjectName(QStringLiteral("selectedDay"));
    m_status = dayLine({}, Tokens::Type::caption, Tokens::mutedText);
    m_status->setObjectName(QStringLiteral("dayStatus"));
    summaryLines->addWidget(m_name);
    summaryLines->addWidget(m_day);
    summaryLines->addWidget(m_status);
    auto *summary = new GlassCard(dayGlass(summaryInside, false));
    summary->setObjectName(QStringLiteral("daySummary"));
    column->addWidget(summary);

    m_strip = new QScrollArea;
    m_strip->setObjectName(QStringLiteral("dateStrip"));
    // The strip's row keeps its own full width instead of being fitted to the viewport, which is
    // what gives it something to scroll. buildStrip has to size the row itself for that reason.
    m_strip->setWidgetResizable(false);
    m_strip->setFixedHeight(80); // the tiles and their margins, no bar under them
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stripScroll = new StripScroll(m_strip);
    m_stripScroll->watch(m_strip->viewport());
    m_strip->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_strip);

    m_content = new QStackedWidget;
    // A message: one glass panel in the middle of the page.
    auto *message = new QWidget;
    auto *messageColumn = new QVBoxLayout(message);
    messageColumn->addStretch();
    auto *panelInside = new QWidget;
    auto *panelColumn = new QVBoxLayout(panelInside);
    panelColumn->setSpacing(10);
    m_messageIcon = new GlassIconLabel(MaterialIcon(0xe2c1), kDayTeal, 48);
    m_messageIcon->setObjectName(QStringLiteral("messageIcon"));
    m_messageIcon->setFixedSize(56, 56);
    m_messageTitle = dayLine({}, Tokens::Type::titleSmall, kDayNavy);
    m_messageTitle->setAlignment(Qt::AlignCenter);
    m_messageTitle->setObjectName(QStringLiteral("messageTitle"));
    m_message = dayLine({}, Tokens::Type::body, Tokens::mutedText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setObjectName(QStringLiteral("messageText"));
    m_messageButton = new QPushButton;
    m_messageButton->setObjectName(QStringLiteral("messageAction"));
    Theme::setStyleRole(m_messageButton, QStringLiteral("pillFilled"));
    Theme::setRoleColors(m_messageButton, kDayNavy, kDayTeal);
    m_messageButton->setMinimumHeight(40);
    // One button serves two messages. It branches on m_error just as showContent does when it sets
    // the label, so "Try again" loads and "Create schedule" opens the editor; the two tests must
    // stay alike.
    connect(m_messageButton, &QPushButton::clicked, this, [this] {
        if (!m_error.isEmpty())
            load();
        else
            openCreate();
    });
    panelColumn->addWidget(m_messageIcon, 0, Qt::AlignHCenter);
    panelColumn->addWidget(m_messageTitle);
    panelColumn->addWidget(m_message);
    panelColumn->addWidget(m_messageButton, 0, Qt::AlignHCenter);
    GlassCard::Params panelLook = dayGlass(panelInside, false);
    panelLook.padding = QMargins(24, 24, 24, 24);
    panelLook.fullWidth = false;
    auto *panel = new GlassCard(panelLook);
    panel->setObjectName(QStringLiteral("messagePanel"));
    panel->setMaximumWidth(460);
    messageColumn->addWidget(panel, 0, Qt::AlignHCenter);
    messageColumn->addStretch();
    auto *listScroll = new QScrollArea;
    listScroll->setObjectName(QStringLiteral("slotScroll"));
    listScroll->setWidgetResizable(true);
    listScroll->setFrameShape(QFrame::NoFrame);
    // The slots keep to the page's width; their texts wrap or are cut.
    listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("slotList"));
    m_listColumn = new QVBoxLayout(m_list);
    // Room at the foot for the floating button.
    m_listColumn->setContentsMargins(0, 0, 0, kFloatingRoom);
    m_listColumn->setSpacing(12);
    listScroll->setWidget(m_list);
    // Cards are made on demand, and the maker reads m_entries by index at that moment. A new list
    // of slots therefore needs the reset in showContent, or indexes would refer to the old one.
    m_cards = new CardsAhead(listScroll, m_listColumn, [this](qsizetype i) { return slotCard(m_entries.at(i)); });
    Glass::makeClear(listScroll);
    // Pulling the slots down loads the day again.
    m_pull = new PullToRefresh(m_content, kDayNavy);
    m_pull->attach(listScroll->viewport(), listScroll);
    connect(m_pull, &PullToRefresh::refreshRequested, this, [this] { load(); });
    auto *loading = new QWidget;
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new GlassSpinner(36, 3.5, kDayTeal), 0, Qt::AlignCenter);
    // The order fixes the page numbers that showContent uses: 0 for the spinner, 1 for the
    // message, 2 for the slots.
    m_content->addWidget(loading);
    m_content->addWidget(message);
    m_content->addWidget(listScroll);
    column->addWidget(m_content, 1);

    // Decoration: three soft colour circles on white behind it all.
    auto *page = new GlassScaffold(bar, body, {kDayTeal, kDayAmber, QColor(0x4E, 0x73, 0xDF)});
    page->setObjectName(QStringLiteral("schedulePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);

    GlassButton::Params add;
    add.label = QStringLiteral("Add slots");
    add.icon = MaterialIcon(0xe145);
    add.onPressed = [this] { openCreate(); };
    add.colors = {kDayNavy, kDayTeal};
    add.height = 48;
    add.fontSize = 15;
    // Made as a child of the page but put in no layout, so resizeEvent has to place it by hand.
    m_add = new GlassButton(add, page);
    m_add->setObjectName(QStringLiteral("addSlots"));
    // Both calls come last because they use widgets made above: the strip and its scroller, the
    // summary lines, the pages and the card maker. Nothing is requested yet; the first load waits
    // for showEvent.
    buildStrip();
    showContent();
}

void ViewScheduleScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Floats over the page's lower right corner, above the slots.
    const QSize size = m_add->sizeHint();
    // The screen's own size can be used for a child of the page because the page fills the screen
    // with no margins. The button's right and bottom edges end 16 px from the corner.
    m_add->setGeometry(width() - size.width() - 16, height() - size.height() - 16, size.width(), size.height());
    m_add->raise();
}

void ViewScheduleScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing loads. Coming back from the editor shows this page again without a
    // request, unless the editor reported a save (see openCreate).
    if (!m_started) {
        m_started = true;
        load();
        // Once laid out: the strip centred on the day without moving.
        QTimer::singleShot(0, this, [this] { centerStrip(false); });
    }
}

int ViewScheduleScreen::stripTarget(int days, int viewportWidth, int maxScroll)
{
    // days * kStride is the left edge of the day's tile; taking off half the viewport and adding
    // half a tile brings its middle to the viewport's middle. Near the ends that point cannot be
    // reached: day 0 in a viewport wider than a tile gives a negative number and so 0, and the
    // last days stop at maxScroll. A negative maxScroll counts as 0, which keeps the bounds in
    // order.
    return qBound(0, days * kStride - viewportWidth / 2 + kTile / 2, qMax(0, maxScroll));
}

void ViewScheduleScreen::buildStrip()
{
    auto *row = new QWidget;
    auto *tiles = new QHBoxLayout(row);
    tiles->setContentsMargins(0, 4, 0, 4);
    // The gap makes one tile plus its spacing equal kStride, with no margin on the left.
    // stripTarget and the wheel step both rely on that distance.
    tiles->setSpacing(kStride - kTile);
    const QDate today = Clock::now().date();
    for (int i = 0; i < kStripDays; ++i) {
        const QDate day = stripStart().addDays(i);
        auto *tile = new DayTile(day, day == today, day == m_selected);
        tile->setObjectName(QStringLiteral("day_") + ScheduleFormat::dateKey(day));
        tile->setFixedSize(kTile, 72);
        connect(tile, &QAbstractButton::clicked, this, [this, day] { selectDate(day, false); });
        m_stripScroll->watch(tile);
        tiles->addWidget(tile);
    }
    // The scroll area does not resize its widget, so the row must have its final size before it is
    // handed over.
    row->adjustSize();
    // The old row is taken out before the new one goes in, because setWidget would delete it on
    // the spot. This method can run from the click of a tile in that very row, so its deletion has
    // to wait until the event is over.
    QWidget *old = m_strip->takeWidget();
    m_strip->setWidget(row);
    Glass::makeClear(m_strip);
    m_stripRow = row;
    if (old)
        old->deleteLater();
}

void ViewScheduleScreen::centerStrip(bool animated)
{
    QScrollBar *bar = m_strip->horizontalScrollBar();
    const int days = int(stripStart().daysTo(m_selected));
    const int target = stripTarget(days, m_strip->viewport()->width(), bar->maximum());
    // A glide still under way is stopped first; it would otherwise go on writing its own values
    // over the new target.
    if (m_stripMotion)
        m_stripMotion->stop();
    const int from = bar->value();
    if (!animated || from == target) {
        bar->setValue(target);
        return;
    }
    // From where the strip stood to the day, easing out over 280 ms.
    ++m_stripGlides;
    const QPointer<QScrollBar> guard(bar);
    m_stripMotion = Motion::play(bar, 280, QEasingCurve(QEasingCurve::OutCubic), [guard, from, target](qreal t) {
        // Each step is worked out from the fixed start, so rounding does not add up: from 100 to
        // 400, t = 0.5 gives 250 and t = 1 gives exactly 400.
        if (guard)
            guard->setValue(from + qRound((target - from) * t));
    });
}

void ViewScheduleScreen::selectDate(const QDate &day, bool recenter)
{
    // Choosing the day already on show by a tile requests nothing, while a jump to the same day
    // goes on, to bring it back to the middle and load it again.
    if (day == m_selected && !recenter)
        return;
    m_selected = day;
    if (recenter)
        m_anchor = day;
    // A tap on a tile leaves the strip where it is; a jump re-centres it.
    const int scrolled = m_strip->horizontalScrollBar()->value();
    // Every tile gets its chosen state when it is made, so moving the choice means building the
    // row anew. The scroll position is read before and written after, since replacing the row may
    // move it.
    buildStrip();
    m_strip->horizontalScrollBar()->setValue(scrolled);
    // Put off to the next turn of the event loop, when the new row has been laid out and the bar's
    // maximum is up to date.
    if (recenter)
        QTimer::singleShot(0, this, [this] { centerStrip(true); });
    load();
}

QCoro::Task<> ViewScheduleScreen::load()
{
    m_loading = true;
    m_error.clear();
    showContent();
    // Copied before the wait, because m_selected can change while the request is out. The copy is
    // what the answer is compared with and what m_entriesDay records.
    const QDate day = m_selected;
    CallOptions options;
    options.slot = QStringLiteral("day"); // a newer day's load drops this answer
    options.showErrors = false;
    const Call<QList<ScheduleEntry>> call{ScheduleCalls::fetchDay, ScheduleCalls::readDay};
    const CallInput input = ScheduleCalls::dayInput(day);
    const auto outcome = co_await m_calls.run(call, input, options);
    // An answer that was dropped or belongs to another day changes nothing, not even m_loading:
    // the spinner then belongs to the newer load, which clears it on its own return.
    if (outcome.dropped || day != m_selected)
        co_return;
    m_loading = false;
    m_pull->setRefreshing(false);
    if (outcome) {
        m_entries = ScheduleFormat::sorted(*outcome.value);
        m_entriesDay = day;
    } else {
        const QString words = outcome.failure.kind == Failure::Kind::Unreadable
                                  ? QStringLiteral("Something went wrong. Please try again.")
                                  : outcome.failure.message;
        // The day shown again keeps its sessions; another day shows none of the one before.
        const ListFailure::Outcome out = ListFailure::decide(this, words, m_entriesDay == day && !m_entries.isEmpty());
        if (!out.keepRows) {
            m_entries.clear();
            m_entriesDay = QDate();
            m_error = out.errorView;
        }
    }
    showContent();
}

QString ViewScheduleScreen::summaryText() const
{
    // A day that failed to load has no count: neither "Nothing scheduled" nor another day's.
    if (m_loading)
        return QStringLiteral("Loading...");
    return m_error.isEmpty() ? ScheduleFormat::summary(m_entries) : QString();
}

bool ViewScheduleScreen::isHappeningNow(const ScheduleEntry &e) const
{
    const QDateTime at = Clock::now();
    if (m_selected != at.date())
        return false;
    const QTime now = at.time();
    const int m = now.hour() * 60 + now.minute();
    // The start counts and the end does not. For a slot from 9:00 to 10:00 the range is 540 to
    // 599, so at 10:00 it is over and the slot that follows takes the mark alone. Cards ask this
    // when they are made, so a card keeps its look until it is made again.
    return m >= ScheduleFormat::minutes(e.startTime) && m < ScheduleFormat::minutes(e.endTime);
}

void ViewScheduleScreen::showContent()
{
    m_day->setText(ScheduleFormat::longDate(m_selected));
    m_status->setText(summaryText());
    // Loading is tested before the error and the entries, because m_entries can still be another
    // day's at this point. The cards are left alone here and are cleared only once there are slots
    // to show.
    if (m_loading) {
        m_content->setCurrentIndex(0);
        return;
    }
    if (!m_error.isEmpty() || m_entries.isEmpty()) {
        const bool failed = !m_error.isEmpty();
        m_messageTitle->setText(failed ? QStringLiteral("Could not load the schedule") : QStringLiteral("No schedule for this day"));
        m_message->setText(failed ? m_error : QStringLiteral("Add the day's sessions and share them with teachers and students."));
        m_messageButton->setText(failed ? QStringLiteral("Try again") : QStringLiteral("Create schedule"));
        m_messageIcon->setIcon(MaterialIcon(failed ? 0xe2c1 /* cloud off */ : kCalendarGlyph));
        m_content->setCurrentIndex(1);
        return;
    }
    // Empties the column of cards and of the stretch from the last time; the stretch is an item
    // without a widget, so only the item itself is deleted.
    while (QLayoutItem *item = m_listColumn->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The room left over stays under the last card: a card's time column
    // grows, so a stretch of weight 0 would share it with the cards.
    m_listColumn->addStretch(1);
    // A screenful of cards ahead of the page, more as it scrolls (a day of
    // thousands of slots does not make thousands of cards at once); as far
    // down as before.
    m_cards->reset(m_entries.size(), m_cards->built());
    m_content->setCurrentIndex(2);
}

// The entry is a reference into m_entries, which the next load replaces. The menu's handlers below
// therefore capture a copy and stay valid for as long as the card does.
QWidget *ViewScheduleScreen::slotCard(const ScheduleEntry &e)
{
    auto *inside = new QWidget;
    auto *row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 0, 0, 0);
    const bool now = isHappeningNow(e);
    // One width for every card's times, so the bars line up.
    auto *timeColumn = new QWidget;
    timeColumn->setObjectName(QStringLiteral("slotTimes"));
    auto *times = new QVBoxLayout(timeColumn);
    times->setContentsMargins(0, 0, 0, 0);
    constexpr Tokens::TextStyle startStyle{16, QFont::Bold};
    QLabel *start = dayLine(ScheduleFormat::time12(e.startTime), startStyle, kDayNavy);
    start->setWordWrap(false);
    times->addWidget(start);
    times->addWidget(dayLine(ScheduleFormat::time12(e.endTime), Tokens::Type::caption, Tokens::mutedText));
    times->addStretch();
    timeColumn->setFixedWidth(start->fontMetrics().horizontalAdvance(QStringLiteral("00:00 AM")) + 8);
    row->addWidget(timeColumn);
    auto *bar = new QWidget;
    bar->setFixedWidth(4);
    bar->setAutoFillBackground(true);
    QPalette barColour = bar->palette();
    barColour.setColor(QPalette::Window, now ? kDayAmber : kDayTeal);
    bar->setPalette(barColour);
    row->addWidget(bar);
    auto *main = new QVBoxLayout;
    if (now)
        main->addWidget(dayLine(QStringLiteral("Happening now"), Tokens::Type::label, QColor(0x8A, 0x5A, 0x00)));
    auto *title = dayLine(e.title, Tokens::Type::bodyLarge, Qt::black);
    title->setObjectName(QStringLiteral("slotTitle"));
    main->addWidget(title);
    // The teacher and the room in small tinted pills, each with its mark.
    if (!e.teacherName.isEmpty() || !e.room.isEmpty()) {
        auto *pills = new SlotPills;
        pills->setObjectName(QStringLiteral("slotPills"));
        const auto pill = [&](char16_t glyph, const QString &text, const char *name) {
            auto *chip = new GlassPill({text, kDayTeal, MaterialIcon(glyph), 11});
            chip->setObjectName(QLatin1String(name));
            chip->setToolTip(text);
            chip->setFixedHeight(24);
            pills->add(chip);
        };
        if (!e.teacherName.isEmpty())
            pill(0xe7fd, e.teacherName, "teacherPill");
        if (!e.room.isEmpty())
            pill(0xeb4f, e.room, "roomPill");
        main->addWidget(pills);
    }
    if (!e.notes.isEmpty())
        main->addWidget(dayLine(e.notes, Tokens::Type::caption, Tokens::mutedText));
    row->addLayout(main, 1);
    // The slot's menu: "Edit" and a red "Delete", which asks first.
    auto *more = new QToolButton;
    more->setObjectName(QStringLiteral("slotMenu"));
    more->setIcon(Icons::icon(MaterialIcon(0xe5d4), kDayNavy, 22));
    more->setToolTip(QStringLiteral("Slot actions"));
    more->setAutoRaise(true);
    auto *menu = new QMenu(more);
    QAction *edit = menu->addAction(Icons::icon(MaterialIcon(0xe3c9), kDayNavy, 18), QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("edit"));
    QAction *remove = menu->addAction(Icons::icon(MaterialIcon(0xe872), kDayRed, 18), QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("delete"));
    // Over its button with their right ends together, kept inside the
    // window by 8 px.
    connect(more, &QToolButton::clicked, menu, [more, menu] {
        // The menu's right end is set on the button's: a button ending at 400 and a menu 120 wide
        // give x = 280. The result is then held inside the window's inset rectangle.
        // QRect::right() is one less than left plus width, hence the + 1, and qMax keeps the upper
        // bound from dropping below the lower when the menu is larger than the window.
        const QSize size = menu->sizeHint();
        QWidget *window = more->window();
        const QRect room = QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).adjusted(8, 8, -8, -8);
        const QPoint at = more->mapToGlobal(QPoint(more->width() - size.width(), 0));
        menu->popup({qBound(room.left(), at.x(), qMax(room.left(), room.right() + 1 - size.width())),
                     qBound(room.top(), at.y(), qMax(room.top(), room.bottom() + 1 - size.height()))});
    });
    // A slot without an id cannot be changed; its delete sends nothing.
    edit->setEnabled(e.id.has_value());
    // showDeleting finds a card's slot through this property. A slot without an id has none, and
    // its button is then treated as not deleting.
    if (e.id)
        more->setProperty("slotId", *e.id);
    // A card made while its slot's delete runs (scrolled to meanwhile) says so too.
    if (e.id && m_deleting.contains(*e.id)) {
        more->setEnabled(false);
        more->setToolTip(QStringLiteral("Deleting…"));
        remove->setEnabled(false);
    }
    connect(edit, &QAction::triggered, this, [this, e] { openCreate(e); });
    connect(remove, &QAction::triggered, this, [this, e] { confirmDelete(e); });
    row->addWidget(more, 0, Qt::AlignTop);
    auto *card = new GlassCard(dayGlass(inside, now));
    card->setObjectName(QStringLiteral("slotCard"));
    return card;
}

// Only asks; the request goes out when "Delete" is pressed. The popup's button holds its own copy
// of the slot, so a reload behind the popup does not matter to it.
Popup *ViewScheduleScreen::confirmDelete(const ScheduleEntry &e)
{
    auto *popup = new Popup(this, QStringLiteral("Delete this slot?"));
    popup->setObjectName(QStringLiteral("confirmDeleteSlot"));
    popup->addText(QLatin1Char('"') + e.title + QStringLiteral("\" will be removed from ") + ScheduleFormat::longDate(m_selected)
                   + QLatin1Char('.'));
    popup->addButton(QStringLiteral("Cancel"), {});
    QPushButton *confirm = popup->addButton(QStringLiteral("Delete"), [this, e] { deleteSlot(e); });
    confirm->setObjectName(QStringLiteral("confirmDelete"));
    Theme::setStyleRole(confirm, QStringLiteral("dangerFilled"));
    popup->present();
    return popup;
}

QDialog *ViewScheduleScreen::pickDate()
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("pickDateDialog"));
    dialog->setWindowTitle(QStringLiteral("Pick a date"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(dialog);
    auto *calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("pickerCalendar"));
    const QDate today = Clock::now().date();
    // From a year back to about two years ahead, counted from today and not from the day on show.
    calendar->setDateRange(today.addDays(-365), today.addDays(730));
    CalendarParts::greyOutsideRange(calendar);
    calendar->setSelectedDate(m_selected);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // In the page's navy: the chosen day and the month's head.
    Theme::setStyleRole(calendar, QStringLiteral("tintedCalendar"));
    Theme::setRoleColors(calendar, kDayNavy, {}, {}, kDayNavy);
    QTextCharFormat weekend;
    weekend.setForeground(kDayNavy);
    for (Qt::DayOfWeek d : {Qt::Saturday, Qt::Sunday})
        calendar->setWeekdayTextFormat(d, weekend);
    if (auto *previous = CalendarParts::previousMonth(calendar))
        previous->setIcon(MaterialIcon(0xe5cb).toIcon(Qt::white, 22)); // chevron left
    if (auto *next = CalendarParts::nextMonth(calendar))
        next->setIcon(MaterialIcon(0xe5cc).toIcon(Qt::white, 22)); // chevron right
    column->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, calendar] {
        const QDate day = calendar->selectedDate();
        dialog->accept();
        selectDate(day, true);
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // open() returns at once and does not wait for an answer; the day is handed over by the
    // accepted handler above. The dialog deletes itself on closing, so a caller must not keep the
    // returned pointer beyond that.
    dialog->open();
    return dialog;
}

QCoro::Task<> ViewScheduleScreen::deleteSlot(ScheduleEntry entry)
{
    // A second press while the first runs sends nothing.
    if (!entry.id || m_deleting.contains(*entry.id))
        co_return;
    const qint64 id = *entry.id;
    // Marked before the wait, so that a second call for this slot finds the id and stops. Deletes
    // of different slots may run side by side, each with its own id in the set.
    m_deleting.insert(id);
    showDeleting();
    CallOptions options;
    options.showErrors = false;
    QPointer<ViewScheduleScreen> self(this);
    const auto outcome = co_await m_calls.run(ScheduleCalls::change, ScheduleCalls::deleteInput(id), options);
    // Ended for the menu even when the answer no longer counts (the page was left).
    if (self) {
        // Done before the outcome is looked at, so the menu comes back after a refusal as well as
        // after a success.
        m_deleting.remove(id);
        showDeleting();
    }
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        // With the session lost or ended this screen adds no message of its own. Other failures
        // show the server's words by way of ApiErrors, except an unreadable answer, which gets a
        // fixed sentence.
        const Failure::Kind kind = outcome.failure.kind;
        if (kind == Failure::Kind::SessionLost || kind == Failure::Kind::SessionEnded)
            co_return;
        // An answer that does not read is no refusal of the server's own.
        toast(kind == Failure::Kind::Unreadable ? QStringLiteral("Could not delete the slot. Please try again.")
                                                : ApiErrors::forDisplay(outcome.failure.message));
        co_return;
    }
    toast(QStringLiteral("Slot deleted"));
    load();
}

// Without a value in editing the page opens for new slots on the selected day; with one it opens
// for that slot. When no navigator is found around this widget, nothing happens.
void ViewScheduleScreen::openCreate(std::optional<ScheduleEntry> editing)
{
    Navigator *nav = Navigator::of(this);
    if (!nav)
        return;
    auto *page = new CreateScheduleScreen(m_userName, m_selected, editing);
    connect(page, &CreateScheduleScreen::saved, this, [this] {
        // Loaded once this page shows again (the editor closes right after).
        QTimer::singleShot(0, this, [this] { load(); });
    });
    nav->push(page);
}

void ViewScheduleScreen::share()
{
    // All three tests are needed: during a load m_entries may be filled with another day's slots,
    // and sharing them under m_selected would put the wrong date on them.
    if (m_entries.isEmpty() || m_loading || !m_error.isEmpty()) {
        toast(QStringLiteral("Nothing to share for this date yet."));
        return;
    }
    const DocumentFiles::Notice notice = ScheduleDocument::shareText(m_selected, m_entries, m_userName);
    if (!notice.message.isEmpty())
        toast(notice.message);
}

// Brings the cards that already exist into line with m_deleting, and is called both when a delete
// starts and when it ends. Cards made in between read the same set in slotCard, so the two places
// must agree on the tooltip and the disabled parts.
void ViewScheduleScreen::showDeleting()
{
    for (QToolButton *more : m_list->findChildren<QToolButton *>(QStringLiteral("slotMenu"))) {
        const QVariant id = more->property("slotId");
        const bool deleting = id.isValid() && m_deleting.contains(id.toLongLong());
        more->setEnabled(!deleting);
        more->setToolTip(deleting ? QStringLiteral("Deleting…") : QStringLiteral("Slot actions"));
        if (QMenu *menu = more->findChild<QMenu *>()) {
            // A menu still open when the delete starts is closed, since disabling its button alone
            // would leave it on the screen. The "Edit" action is left out below because its state
            // depends only on whether the slot has an id.
            if (deleting)
                menu->close();
            for (QAction *action : menu->actions())
                if (action->objectName() == QLatin1String("delete"))
                    action->setEnabled(!deleting);
        }
    }
}

void ViewScheduleScreen::toast(const QString &text)
{
    SnackBar::Style style;
    style.color = QColor(0x32, 0x32, 0x32);
    style.replacesShown = true;
    SnackBar::show(this, text, style);
}

#include "moc_view_schedule_screen.cpp"
