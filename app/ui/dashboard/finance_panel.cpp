/*
 * Draws the dashboard's month figures as a header, an income and expenses chart and three
 * pressable stat cards, and places chart and cards by hand from the width alone. New figures go to
 * the month pill, the chart and the cards, after which the kept heights are cleared and the body
 * is arranged again. The same arranging routine answers the layout's height questions and does the
 * placing, so measured and placed heights agree. The load state decides whether the notice sits in
 * the column or over the header, and whether the body shows. A refresh only asks through a signal;
 * the owner hands back figures, state and the refreshing flag.
 */
#include "finance_panel.h"
#include "ui/glass/glass_card.h"
#include "ui/eliding_label.h"
#include "ui/kept_heights.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include "core/clock.h"
#include "core/formats.h"
#include "figures_notice.h"
#include "finance_chart.h"
#include "ui/lists/list_period.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <cmath>

namespace {
// References, not copies: the token colours are read when the cards are filled, not while this
// unit is being initialised.
const QColor &kGreen = Tokens::Dashboard::positive;
const QColor &kRed = Tokens::Dashboard::negative;

// The chart and the stat cards, placed by hand. Its height follows from its
// width, and the layout asks for it: a panel first shown on a wide page is
// placed at its height at once, not laid out again (with all below it) once
// it learns its width.
class FinanceBody : public QWidget
{
public:
    // `arrange` takes a width and whether to place; it returns the height for that width. With
    // false it must only measure, since layouts ask for heights they may never use.
    FinanceBody(std::function<int(int, bool)> arrange, QWidget *parent)
        : QWidget(parent)
        , m_arrange(std::move(arrange))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag the layout would not ask heightForWidth(), as the body has no layout
        // of its own to answer for it.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // The layout asks again and again for the same few widths: each answer
    // measures the stat cards' texts, so the answers are kept until the
    // figures change.
    int heightForWidth(int width) const override
    {
        return m_heights.at(width, [this](int w) { return m_arrange(w, false); });
    }
    // Before the body has a width the hint assumes 760, the narrowest width at which arrange()
    // puts the cards beside the chart.
    QSize sizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 760)}; }
    void figuresChanged()
    {
        // Cleared before updateGeometry(), so that the layout's next question is measured with the
        // new texts and not answered from the old ones.
        m_heights.clear();
        updateGeometry();
    }

protected:
    // Places only. The height was already settled by heightForWidth(), so nothing here asks for
    // another layout pass.
    void resizeEvent(QResizeEvent *) override { m_arrange(width(), true); }

private:
    std::function<int(int, bool)> m_arrange;
    // Mutable because the const heightForWidth() fills it.
    mutable KeptHeights m_heights;
};

} // namespace

StatCard::StatCard(const Params &params, const QColor &primaryText, const QColor &muted, QWidget *parent)
    : QWidget(parent)
    , m_params(params)
    , m_primary(primaryText)
    , m_muted(muted)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height hangs on the width through the subtitle, which takes one line or two.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatCard::setParams(const Params &params)
{
    // The panel hands every card its figures again on each change of any.
    const Params &o = m_params;
    // Equal figures leave the kept picture and the layout alone. A field added to Params has to be
    // compared here too, or a change in it alone would never be drawn.
    if (o.title == params.title && o.value == params.value && o.color == params.color && o.icon == params.icon
        && o.emphasized == params.emphasized && o.subtitle == params.subtitle)
        return;
    m_params = params;
    // The picture's other keys (place, size, hover, scale) say nothing of the texts, so new ones
    // must mark it stale by hand.
    m_pictureStale = true;
    updateGeometry();
    update();
}

// Adds up the rows that paintCard() draws; the two must change together. A plain card is
// 4+16+34+10+26+16+4 = 110 high, 132 with a one-line subtitle and 148 with two; the emphasized
// card without a subtitle is 124.
int StatCard::heightForWidth(int width) const
{
    const int pad = m_params.emphasized ? 18 : 16;
    int h = 4 + pad + 34 + 10 + (m_params.emphasized ? 36 : 26) + pad + 4;
    if (!m_params.subtitle.isEmpty()) {
        const QFontMetricsF fm(Glass::font(12));
        // The same width as inner() gives: at 260 wide and a pad of 16, 220 are left for the text.
        const qreal room = width - 8 - 2 * pad;
        const int lines = fm.horizontalAdvance(m_params.subtitle) > room ? 2 : 1;
        h += 6 + lines * 16;
    }
    return h;
}

QSize StatCard::sizeHint() const
{
    return {260, heightForWidth(260)};
}

// Paints from a kept opaque picture of the card together with what lies under it. The picture is
// made again when any of its keys differs; if none can be had, the card is painted straight onto
// the widget.
void StatCard::paintEvent(QPaintEvent *event)
{
    GlassCard *card = GlassCard::holding(this);
    // The picture covers what shows of the card: below the page's view the
    // panel has no backdrop to paint on.
    const QRect shown = visibleRegion().boundingRect();
    // False without a holding card, or when the event reaches beyond the visible part. The later
    // uses of `card` rely on this test coming first.
    const bool within = card && !shown.isEmpty() && (event->region() - shown).isEmpty();
    const QRect area(card ? mapTo(card, shown.topLeft()) : QPoint(), shown.size());
    // Hover is bit 0 and press is bit 1, so a hovered card held down gives 1 | 2 = 3 and each look
    // has its own number.
    const int state = int(m_hover) | int(m_down) << 1;
    const qreal dpr = devicePixelRatioF();
    // The place on the card is part of the key, because the ground under the translucent panel
    // differs from spot to spot.
    const bool same = within && !m_picture.isNull() && !m_pictureStale && m_pictureOn == card->lookStamp()
                      && m_pictureAt == area.topLeft() && m_pictureFrom == shown && m_pictureState == state
                      && m_picture.devicePixelRatio() == dpr && m_picture.size() == (QSizeF(shown.size()) * dpr).toSize();
    if (!same) {
        // The old picture goes first: if no ground can be had below, it stays null and the direct
        // painting takes over, instead of an outdated picture being shown.
        m_picture = QImage();
        const QImage under = within ? card->lookUnder(area) : QImage();
        if (!under.isNull()) {
            // Opaque, as the window it is copied into.
            m_picture = QImage((QSizeF(shown.size()) * dpr).toSize(), QImage::Format_RGB32);
            m_picture.setDevicePixelRatio(dpr);
            QPainter f(&m_picture);
            // The ground is copied as it is, then the mode goes back to blending, which the card's
            // translucent white needs.
            f.setCompositionMode(QPainter::CompositionMode_Source);
            f.drawImage(QPointF(0, 0), under);
            f.setCompositionMode(QPainter::CompositionMode_SourceOver);
            // The picture begins at the visible part's corner while paintCard() works in widget
            // coordinates, hence the shift.
            f.translate(-shown.topLeft());
            paintCard(f);
            m_pictureOn = card->lookStamp();
            m_pictureAt = area.topLeft();
            m_pictureFrom = shown;
            m_pictureState = state;
            m_pictureStale = false;
        }
    }
    QPainter p(this);
    if (m_picture.isNull()) {
        paintCard(p);
        return;
    }
    // Only the picture is dropped by this callback. The next paint finds it null and builds it
    // anew.
    Timing::letGoWhenStill(m_pictureTimer, this, DashboardGlass::kPictureKeptMs, [this] { m_picture = QImage(); });
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Copies just the rectangles asked for. The source is in the picture's own pixels: at a scale
    // of 2, a 20 by 10 piece lying 10 right and 4 down of the visible corner is read from (20, 8)
    // at 40 by 20.
    for (const QRect &r : event->region())
        p.drawImage(r.topLeft(), m_picture,
                    QRectF(QPointF(r.topLeft() - shown.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect());
}

void StatCard::hideEvent(QHideEvent *)
{
    // A hidden card holds no picture memory; being shown again costs one repaint.
    m_picture = QImage();
}

// Leaves the painter's hints, pen and brush changed; paintBare() saves and restores them around it
// for callers that go on painting.
void StatCard::paintPanel(QPainter &p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    // The bottom margin is 6 against 2 at the top, leaving room for the shadow set 4 lower.
    // inner() and heightForWidth() count on the same margins, 8 in all.
    const QRectF body = QRectF(rect()).adjusted(4, 2, -4, -6);
    Glass::paintShadow(p, body, Glass::Shadow{Glass::withAlpha(m_params.color, 0.10), QPointF(0, 4), 12, 18, false});
    p.setPen(QPen(Glass::withAlpha(Qt::white, 0.95), 1));
    // Pressed wins over hovered, as a card under the pointer is usually both.
    p.setBrush(Glass::withAlpha(Qt::white, m_down ? 0.55 : m_hover ? 0.85 : 0.72));
    // Half a pixel inwards, so the one-pixel outline falls on whole pixels instead of being
    // smeared over two.
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    if (m_down) {
        p.setPen(Qt::NoPen);
        p.setBrush(Glass::withAlpha(m_params.color, 0.08));
        p.drawRoundedRect(body, 18, 18);
    }
}

void StatCard::paintBare(QPainter &p) const
{
    p.save();
    paintPanel(p);
    p.restore();
}

QRectF StatCard::inner() const
{
    const qreal pad = m_params.emphasized ? 18 : 16;
    return QRectF(rect()).adjusted(4 + pad, 2 + pad, -4 - pad, -6 - pad);
}

// Moves a cut at `y` that would run through a row of content to just below that row; a cut between
// rows, or exactly at a row's top, stays. On a plain card the tile's row covers 18 to 51, so 30
// becomes 52 and 18 stays 18.
int StatCard::wholeRowBelow(int y) const
{
    const QRectF in = inner();
    const qreal vh = m_params.emphasized ? 36 : 26;
    // The tile with the title beside it, the value, the subtitle's lines.
    QList<QRectF> rows{QRectF(in.left(), in.top(), 34, 34), QRectF(in.left(), in.top() + 44, 1, vh)};
    if (!m_params.subtitle.isEmpty()) {
        const int lines = QFontMetricsF(Glass::font(12)).horizontalAdvance(m_params.subtitle) > in.width() ? 2 : 1;
        rows << QRectF(in.left(), in.top() + 44 + vh + 6, 1, lines * 16);
    }
    for (const QRectF &r : std::as_const(rows)) {
        const QRect row = r.toAlignedRect();
        if (y > row.top() && y <= row.bottom())
            return row.bottom() + 1;
    }
    return y;
}

void StatCard::paintCard(QPainter &p) const
{
    paintPanel(p);
    const QRectF in = inner();
    const QRectF tile(in.left(), in.top(), 34, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(Glass::withAlpha(m_params.color, 0.12));
    p.drawRoundedRect(tile, 10, 10);
    m_params.icon.paint(p, tile, m_params.color, 18);
    DashIcons::chevronRight.paint(p, QRectF(in.right() - 20, in.top() + 7, 20, 20), m_muted, 20);
    p.setFont(Glass::font(13, QFont::DemiBold));
    p.setPen(m_muted);
    // Room is taken off for the tile (34), the gap (10) and the chevron with its space (26): a
    // plain card 260 wide leaves 150 for the title.
    const QRectF title(tile.right() + 10, in.top(), in.width() - 34 - 10 - 26, 34);
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(m_params.title, Qt::ElideRight, title.width()));
    const qreal vh = m_params.emphasized ? 36 : 26;
    const QRectF value(in.left(), tile.bottom() + 10, in.width(), vh);
    // The fitted font and the fitted text belong together, so both are taken from the result.
    const FittedText fit = fitText(Glass::font(m_params.emphasized ? 28 : 20, QFont::Bold), m_params.value, value.width());
    p.setFont(fit.font);
    p.setPen(m_params.emphasized ? m_params.color : m_primary);
    p.drawText(value, Qt::AlignLeft | Qt::AlignVCenter, fit.text);
    if (!m_params.subtitle.isEmpty()) {
        p.setFont(Glass::font(12));
        p.setPen(m_muted);
        // Two lines of 16, the most that heightForWidth() allows for.
        const QRectF sub(in.left(), value.bottom() + 6, in.width(), 32);
        const QFontMetricsF fm(p.font());
        QString text = m_params.subtitle;
        if (fm.horizontalAdvance(text) > sub.width()) {
            // Two lines at most, the second cut with an ellipsis.
            int cut = int(text.size());
            // Finds the longest beginning that fits by dropping one character at a time, then goes
            // back to a space so that no word is split. A space standing right at the cut counts,
            // which keeps a first line that just fits. Without any space the cut stays inside the
            // word.
            while (cut > 0 && fm.horizontalAdvance(text.left(cut)) > sub.width())
                --cut;
            const int space = text.lastIndexOf(QLatin1Char(' '), cut);
            if (space > 0)
                cut = space;
            text = text.left(cut) + QLatin1Char('\n')
                   + fm.elidedText(text.mid(cut).trimmed(), Qt::ElideRight, sub.width());
        }
        p.drawText(sub, Qt::AlignLeft | Qt::AlignTop, text);
    }
}

// The event stays accepted, unlike in QWidget's own handler, so the release comes to this card
// too. A press of any button but the left clears the flag.
void StatCard::mousePressEvent(QMouseEvent *e)
{
    m_down = e->button() == Qt::LeftButton;
    update();
}

// Counts as a press only if the left button went down here and the pointer is still inside;
// dragging off the card cancels it.
void StatCard::mouseReleaseEvent(QMouseEvent *e)
{
    const bool was = m_down;
    // Reset before the signal, since what it opens may run before this returns and the card should
    // not stay drawn as held down.
    m_down = false;
    update();
    if (was && rect().contains(e->position().toPoint()))
        emit pressed();
}

void StatCard::enterEvent(QEnterEvent *)
{
    m_hover = true;
    update();
}

void StatCard::leaveEvent(QEvent *)
{
    m_hover = false;
    // A press is forgotten as well, so a release arriving after this emits nothing.
    m_down = false;
    update();
}

// The screens the cards open, profit and loss first, expenses second. The library's pair stands
// after the switch, so every path returns a value.
QPair<QString, QString> FinancePanel::targetsOf(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym:
        return {QStringLiteral("GymProfitLossScreen"), QStringLiteral("GetExpensesScreen")};
    case BusinessKind::Hotel:
        return {QStringLiteral("HotelProfitLossScreen"), QStringLiteral("HotelExpenseViewScreen")};
    case BusinessKind::Institute:
        return {QStringLiteral("ProfitLossScreen"), QStringLiteral("GetExpensesScreen")};
    case BusinessKind::Library:
        break;
    }
    return {QStringLiteral("LibraryProfitLossScreen"), QStringLiteral("GetExpensesScreen")};
}

FinancePanel::FinancePanel(BusinessKind kind, const DashboardLook &look, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_look(look)
{
    m_args.kind = kind;
    setAttribute(Qt::WA_TranslucentBackground);
    // The content is made on its card: moved there afterwards, every widget
    // of it would be styled again.
    m_card = new DashboardGlassCard(look, nullptr, 28, this);
    auto *content = new QWidget(m_card);
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    // Header row.
    auto *header = new QWidget(content);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *badge = new QLabel(header);
    {
        // Drawn at twice the size, 84 by 84 pixels for 42 logical ones, so the badge stays sharp
        // on dense screens.
        const qreal dpr = 2;
        QPixmap pm(QSize(42, 42) * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter bp(&pm);
        bp.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 42, 42);
        g.setColorAt(0, look.primary);
        g.setColorAt(1, look.accent);
        bp.setPen(Qt::NoPen);
        bp.setBrush(g);
        bp.drawRoundedRect(QRectF(0, 0, 42, 42), 14, 14);
        DashIcons::barChart.paint(bp, QRectF(0, 0, 42, 42), Qt::white, 22);
        // The painter is still in scope, so it is ended by hand before the label takes the pixmap.
        bp.end();
        badge->setPixmap(pm);
        badge->setFixedSize(42, 42);
    }
    row->addWidget(badge);
    auto *titles = new QWidget(header);
    auto *titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(2);
    // On a narrow page the words go onto a second line rather than off the card.
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Between their words only: on a phone's width "Overview" alone is wider
    // than its room, and goes smaller rather than lose its last letters.
    const auto wholeWords = [&](const QString &text, int pixels, int weight, const QColor &ink, int least) {
        auto *label = new BreakingLabel(titles);
        label->setFullText(text);
        Glass::styleLabel(label, pixels, weight, ink);
        label->setAlignment(left);
        label->setWholeWords(least);
        label->setMinimumWidth(40);
        titleColumn->addWidget(label);
        return label;
    };
    wholeWords(QStringLiteral("Financial Overview"), 18, QFont::Bold, look.primary, 13)
        ->setObjectName(QStringLiteral("financeTitle"));
    wholeWords(QStringLiteral("Income, expenses & net result"), 12, QFont::Normal, look.muted, 10)
        ->setObjectName(QStringLiteral("financeSubtitle"));
    row->addWidget(titles, 1);
    // The pill's text keeps the page's text colour.
    m_monthPill = new QLabel(header);
    m_monthPill->setFont(Glass::font(12, QFont::DemiBold));
    m_monthPill->setAlignment(Qt::AlignCenter);
    m_monthPill->setTextFormat(Qt::PlainText);
    m_monthPill->setObjectName(QStringLiteral("monthPill"));
    Theme::setStyleRole(m_monthPill, QStringLiteral("tintPill"));
    Theme::setRoleColors(m_monthPill, {}, {}, Glass::withAlpha(look.primary, 0.15));
    row->addWidget(m_monthPill);
    auto *refresh = new QToolButton(header);
    refresh->setObjectName(QStringLiteral("financeRefreshButton"));
    refresh->setFixedSize(36, 36);
    refresh->setToolTip(QStringLiteral("Refresh financial overview"));
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setIcon(DashIcons::refresh.toIcon(look.primary, 20));
    refresh->setIconSize(QSize(20, 20));
    Theme::setStyleRole(refresh, QStringLiteral("tintButton"));
    Theme::setRoleColors(refresh, Glass::withAlpha(look.primary, 0.08), Glass::withAlpha(look.primary, 0.15));
    // Clicks during a run are dropped here, not by disabling the button, which therefore keeps its
    // look under the spinner.
    connect(refresh, &QToolButton::clicked, this, [this] {
        if (!m_refreshing)
            emit refreshRequested();
    });
    row->addWidget(refresh);
    m_refreshButton = refresh;
    // The header keeps its height; spare height of the panel goes below.
    QSizePolicy headerPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The titles may wrap on a narrow page, so the header's height too must be asked for by width.
    headerPolicy.setHeightForWidth(true);
    header->setSizePolicy(headerPolicy);
    m_monthPill->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Twice its sheet's corner radius high, or the rounding is dropped.
    m_monthPill->setMinimumHeight(26);
    column->addWidget(header);

    m_notice = new FiguresNotice(FinanceOverview::failedTitle, content);
    connect(m_notice, &FiguresNotice::retryRequested, this, [this] {
        if (!m_refreshing)
            emit refreshRequested();
    });
    column->addWidget(m_notice);
    m_header = header;
    // Once the notice lies over the header it is in no layout; eventFilter() then makes it follow
    // the header's moves and resizes.
    header->installEventFilter(this);

    // Body: the chart and the stat cards, arranged by width.
    m_body = new FinanceBody([this](int width, bool place) { return arrange(width, place); }, content);
    m_chart = new IncomeExpenseChart(look.primary, look.muted, m_body);
    const auto [profitLoss, expenses] = targetsOf(kind);
    for (int i = 0; i < 3; ++i) {
        auto *card = new StatCard({}, look.primary, look.muted, m_body);
        // Income (0) and net result (2) both open the profit and loss screen, only expenses (1)
        // its own. The name is captured by value as it ends with the loop turn, while `m_args` is
        // read at the press, so arguments set later still count.
        const QString target = i == 1 ? expenses : profitLoss;
        connect(card, &StatCard::pressed, this, [this, target] { ScreenCatalogue::open(this, target, m_args); });
        m_stats.append(card);
    }
    column->addWidget(m_body);

    m_card->setChild(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    rebuildStats();
    setFigures({});
}

void FinancePanel::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
    // Passes the same figures again only to have the month pill written with the new date source.
    setFigures(m_figures);
}

void FinancePanel::setScreenArgs(const ScreenContext &args)
{
    m_args = args;
    // The panel's own kind stands whatever the caller's arguments say, since the target screens
    // were chosen by it.
    m_args.kind = m_kind;
}

void FinancePanel::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    m_card->setPadding(wide ? 28 : 20);
}

void FinancePanel::setFigures(const MonthFigures &figures)
{
    m_figures = figures;
    // The pill follows the clock at each drawing; the figures stay those last loaded.
    const QDate today = m_today ? m_today() : Clock::now().toLocalTime().date();
    m_monthPill->setText(Period::monthOf(today).label(QStringLiteral("MMM yyyy")));
    // The bars read the cards' own figures (the library's salaries are in its expenses), so the net bar is
    // the income bar less the expenses bar.
    m_chart->setFigures(figures.totalIncome, figures.totalExpenses, figures.profitLoss);
    rebuildStats();
}

void FinancePanel::setState(const FiguresState &state)
{
    // Figures kept from before: their notice comes over the header, its
    // Retry where the refresh button stands, so a late failure moves
    // nothing under the pointer. With none, it takes the figures' place.
    auto *column = static_cast<QVBoxLayout *>(m_header->parentWidget()->layout());
    // indexOf() is -1 while the notice is out of the column, so each branch runs only on a real
    // change and repeated states do not shuffle the layout.
    const bool over = state.cached();
    if (over && column->indexOf(m_notice) >= 0) {
        column->removeWidget(m_notice);
        m_notice->setGround(Qt::white); // the card's own near its top
    } else if (!over && column->indexOf(m_notice) < 0) {
        m_notice->setGround({});
        column->insertWidget(column->indexOf(m_header) + 1, m_notice);
    }
    // Set before the notice is placed, because its height is measured from what it now says.
    m_notice->setState(state);
    if (over)
        placeNoticeOverHeader();
    // No figures were ever taken and the load failed: nothing to draw but the failure.
    m_body->setVisible(!(state.failed() && !state.hasFigures));
}

void FinancePanel::placeNoticeOverHeader()
{
    const QRect head = m_header->geometry();
    // Both are children of the content, so the header's geometry can be used as it is. A 42 high
    // header and a notice needing 60 give 60: the notice then reaches below the header instead of
    // cutting its text.
    m_notice->setGeometry(head.x(), head.y(), head.width(), qMax(head.height(), m_notice->heightForWidth(head.width())));
    m_notice->raise();
}

bool FinancePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        && m_notice->state().cached())
        placeNoticeOverHeader();
    // The event is passed on, so the header still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

bool FinancePanel::showsFigures() const
{
    // isHidden() rather than isVisible(): the latter is also false while the whole dashboard is
    // off screen, though the body was never hidden.
    return !m_body->isHidden();
}

void FinancePanel::setRefreshing(bool refreshing)
{
    // This flag alone holds back both the refresh button and the notice's Retry, so the owner has
    // to clear it when a run ends, failed or not.
    m_refreshing = refreshing;
    auto *button = static_cast<QToolButton *>(m_refreshButton);
    auto *spinner = button->findChild<GlassSpinner *>();
    if (refreshing) {
        if (!spinner) {
            spinner = new GlassSpinner(16, 2, m_look.primary, button);
            // Centred in the 36 wide button: (36 - 16) / 2 = 10. The icon is emptied below so the
            // two do not overlap.
            spinner->setGeometry(10, 10, 16, 16);
        }
        spinner->show();
        button->setIcon(QIcon());
    } else {
        if (spinner)
            spinner->deleteLater();
        button->setIcon(DashIcons::refresh.toIcon(m_look.primary, 20));
    }
}

void FinancePanel::rebuildStats()
{
    const MonthFigures &f = m_figures;
    const bool profit = f.isProfit();
    // A kind that fills neither, as the institute does, gets cards without a subtitle, which are
    // also lower.
    QString incomeSub, expenseSub;
    switch (m_kind) {
    case BusinessKind::Gym:
    case BusinessKind::Hotel:
        incomeSub = QStringLiteral("Receipts: ") + Formats::formatInr(f.totalReceipts) + QStringLiteral(" + Sales: ")
                    + Formats::formatInr(f.totalSales);
        break;
    case BusinessKind::Library:
        expenseSub = QStringLiteral("Other: ") + Formats::formatInr(f.otherExpenses) + QStringLiteral(" · Salaries: ")
                     + Formats::formatInr(f.totalSalaries);
        break;
    case BusinessKind::Institute: break;
    }
    m_stats[0]->setParams({QStringLiteral("Total Income"), Formats::formatInr(f.totalIncome), kGreen,
                           DashIcons::trendingUp, false, incomeSub});
    m_stats[1]->setParams({QStringLiteral("Total Expenses"), Formats::formatInr(f.totalExpenses), kRed,
                           DashIcons::trendingDown, false, expenseSub});
    // The title and colour carry the sign and the amount is shown without it: -1500 becomes "Net
    // Loss" in red with 1500, and 0 counts as a profit.
    m_stats[2]->setParams({profit ? QStringLiteral("Net Profit") : QStringLiteral("Net Loss"),
                           Formats::formatInr(std::fabs(f.profitLoss)), profit ? kGreen : kRed,
                           profit ? DashIcons::accountBalance : DashIcons::warning, true, QString()});
    static_cast<FinanceBody *>(m_body)->figuresChanged();
    // Placed at once, because a subtitle that now needs a second line changes the cards' heights
    // even where the body keeps its size and gets no resize event.
    arrange(m_body->width(), true);
}

bool FinancePanel::isSideBySide() const
{
    // The same limit as `side` in arrange(); the two must be changed together.
    return m_body->width() >= 760;
}

// Returns the body's height for width `w`, and moves the chart and cards only when `place` is
// true. From 760 up the cards stand in a column beside the chart; below that they go under it, one
// per row if narrower than 400, else partly in pairs.
int FinancePanel::arrange(int w, bool place)
{
    // The body exists before its cards do, so an early question gets 0. Since the chart is made
    // before the cards, this test covers it as well.
    if (w <= 0 || m_stats.size() < 3)
        return 0;
    const bool side = w >= 760;
    const qreal plot = side ? 210 : 170;
    // Geometry by hand: the body's height follows from its width.
    const int chartW = side ? int((w - 20) * 3 / 5.0) : w;
    const int chartH = IncomeExpenseChart::heightForPlot(plot);
    if (place) {
        m_chart->setPlotHeight(plot);
        m_chart->setGeometry(0, 0, chartW, chartH);
    }
    const int sx = side ? chartW + 20 : 0;
    const int sy = side ? 0 : chartH + 16;
    const int sw = side ? w - chartW - 20 : w;
    int statsH = 0;
    const bool single = side || sw < 400;
    if (single) {
        int y = sy;
        for (StatCard *card : std::as_const(m_stats)) {
            const int h = card->heightForWidth(sw);
            if (place)
                card->setGeometry(sx, y, sw, h);
            y += h + 12;
        }
        // Takes off the gap added after the last card: heights of 110, 148 and 124 give 406, not
        // 418.
        statsH = y - 12 - sy;
    } else {
        const int half = (sw - 12) / 2;
        // Both cards get the taller one's height so their edges line up. The second takes the odd
        // pixel: 401 splits into 194, a gap of 12 and 195.
        auto pair = [&](StatCard *a, StatCard *b, int y) {
            const int h = std::max(a->heightForWidth(half), b->heightForWidth(half));
            if (place) {
                a->setGeometry(sx, y, half, h);
                b->setGeometry(sx + half + 12, y, sw - half - 12, h);
            }
            return h;
        };
        // The hotel pairs income with expenses and gives the net result the full row; the other
        // kinds give income the full row and pair expenses with the net result.
        if (m_kind == BusinessKind::Hotel) {
            const int h1 = pair(m_stats[0], m_stats[1], sy);
            const int h2 = m_stats[2]->heightForWidth(sw);
            if (place)
                m_stats[2]->setGeometry(sx, sy + h1 + 12, sw, h2);
            statsH = h1 + 12 + h2;
        } else {
            const int h1 = m_stats[0]->heightForWidth(sw);
            if (place)
                m_stats[0]->setGeometry(sx, sy, sw, h1);
            const int h2 = pair(m_stats[1], m_stats[2], sy + h1 + 12);
            statsH = h1 + 12 + h2;
        }
    }
    // Side by side the taller column counts; stacked, `sy` already holds the chart and its gap of
    // 16.
    return side ? std::max(chartH, statsH) : sy + statsH;
}

#include "moc_finance_panel.cpp"
