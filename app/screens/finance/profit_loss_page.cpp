#include "profit_loss_page.h"
#include "ui/forms/form_fields.h"

#include "core/clock.h"
#include "core/formats.h"
#include "services/auth_service.h"
#include "ui/connection_watch.h"
#include "ui/kept_top_room.h"
#include "ui/over_page_top.h"
#include "ui/dashboard/finance_chart.h"
#include "ui/eliding_label.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_style.h"
#include "ui/glass/glass_states.h"
#include "ui/icons.h"
#include "ui/lists/cards_ahead.h"
#include "ui/navigator.h"
#include "ui/motion.h"
#include "ui/forms/page_security.h"
#include "ui/pull_to_refresh.h"
#include "ui/site/site_kit.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QWheelEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

bool ProfitLossLimiter::allows(qint64 now, int *waitSeconds)
{
    if (waitSeconds)
        *waitSeconds = 0;
    if (windowStart && now - *windowStart < kWindowMs) {
        if (count >= kMaxAnswers) {
            if (waitSeconds)
                *waitSeconds = int((kWindowMs - (now - *windowStart)) / 1000);
            return false;
        }
        return !(lastAnswer && now - *lastAnswer < kSpacingMs);
    }
    windowStart = now;
    count = 0;
    return true;
}

void ProfitLossLimiter::counted(qint64 now)
{
    if (!windowStart || now - *windowStart >= kWindowMs) {
        windowStart = now;
        count = 0;
    }
    ++count;
    lastAnswer = now;
}

namespace {

const QColor kFrostedInk(0x1A2A3A); // the frosted pages' titles and buttons
constexpr MaterialIcon kInsights{0xf092};
constexpr MaterialIcon kMail{0xe0be};
constexpr MaterialIcon kSummary{0xe8f1};
constexpr MaterialIcon kTrendUp{0xe8e5};
constexpr MaterialIcon kTrendDown{0xe8e3};
const QString kPeriodSlot = QStringLiteral("period");

// Amounts and headings in a colour 18 % of the way towards black, to read on white.
QColor deepen(const QColor &c)
{
    return QColor::fromRgbF(c.redF() * 0.82f, c.greenF() * 0.82f, c.blueF() * 0.82f);
}

QLabel *pageLabel(const QString &text, Tokens::TextStyle style, const QColor &color, bool wrap = false)
{
    auto *l = new QLabel(text);
    Theme::setText(l, style, color);
    l->setWordWrap(wrap);
    return l;
}

// A widget holding a column or a row without margins, its parts `spacing` apart.
template <class Box>
std::pair<QWidget *, Box *> bareBox(int spacing)
{
    auto *holder = new QWidget;
    auto *box = new Box(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return {holder, box};
}

// A summary card: white and rounded, with a strip of its colour along the
// top edge where it has one.
class SummaryCard : public SectionCard
{
public:
    explicit SummaryCard(const QColor &strip) : m_strip(strip) { body()->setSpacing(8); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        SectionCard::paintEvent(event);
        if (!m_strip.isValid())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        p.setClipPath(card);
        p.fillRect(QRectF(0, 0, width(), 4), m_strip);
    }

private:
    QColor m_strip;
};

// A small square picture drawn once at the screen's density, as a label:
// a shape of its own, the icon in the middle.
QLabel *drawnMark(const QString &name, int side, qreal dpr, MaterialIcon icon, const QColor &iconColour, int iconSide,
                  const std::function<void(QPainter &)> &shape)
{
    QPixmap drawn(QSize(side, side) * dpr);
    drawn.setDevicePixelRatio(dpr);
    drawn.fill(Qt::transparent);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        shape(p);
        const qreal at = (side - iconSide) / 2.0;
        p.drawPixmap(QPointF(at, at), Icons::pixmap(icon, iconColour, iconSide, dpr));
    }
    auto *mark = new QLabel;
    mark->setObjectName(name);
    mark->setFixedSize(side, side);
    mark->setPixmap(drawn);
    return mark;
}

// A card's heading strip: a gradient from left to right, its top corners
// rounded as the card's.
class GradientStrip : public QWidget, public BareLook
{
public:
    GradientStrip(const QColor &from, const QColor &to, qreal radius = 18) : m_from(from), m_to(to), m_radius(radius) {}

    // Under a floating banner that hides its words the strip goes on, its words gone.
    void paintBare(QPainter &p) const override
    {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF r(rect());
        const qreal radius = m_radius;
        shape.moveTo(r.bottomLeft());
        shape.lineTo(r.left(), r.top() + radius);
        shape.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
        shape.lineTo(r.right() - radius, r.top());
        shape.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
        shape.lineTo(r.bottomRight());
        shape.closeSubpath();
        QLinearGradient fill(r.topLeft(), r.topRight());
        fill.setColorAt(0, m_from);
        fill.setColorAt(1, m_to);
        p.fillPath(shape, fill);
        p.restore();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintBare(p);
    }

private:
    QColor m_from, m_to;
    qreal m_radius;
};

// An icon in a small circle of its colour (18 % fill, 45 % edge).
QLabel *tintedIcon(MaterialIcon icon, const QColor &color, qreal dpr)
{
    return drawnMark(QStringLiteral("cardIcon"), 34, dpr, icon, deepen(color), 18, [&color](QPainter &p) {
        QColor fill = color, edge = color;
        fill.setAlphaF(0.18);
        edge.setAlphaF(0.45);
        p.setPen(QPen(edge, 1));
        p.setBrush(fill);
        p.drawEllipse(QRectF(0.5, 0.5, 33, 33));
    });
}

// The frosted header's badge: a small square of orange going lighter, the
// icon in white.
QLabel *orangeBadge(MaterialIcon icon, qreal dpr)
{
    return drawnMark(QStringLiteral("headerBadge"), 36, dpr, icon, Qt::white, 20, [](QPainter &p) {
        QLinearGradient fill(0, 0, 36, 36);
        fill.setColorAt(0, QColor(0xFF6B35));
        fill.setColorAt(1, QColor(0xFF9A5C));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0, 0, 36, 36), 10, 10);
    });
}

// "Total:" and the list's total (the answer's, never the rows' sum), then
// its second total line where it has one.
void addTotals(QVBoxLayout *into, const ProfitLossSection &section, Tokens::TextStyle style, const QColor &ink)
{
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(pageLabel(QStringLiteral("Total:"), Tokens::Type::bodyLarge, Tokens::text));
    totalRow->addStretch(1);
    auto *total = pageLabel(ProfitLossText::money(section.total), style, ink);
    total->setObjectName(QStringLiteral("sectionTotal"));
    totalRow->addWidget(total);
    into->addLayout(totalRow);
    if (section.secondLabel.isEmpty())
        return;
    auto *second = new QHBoxLayout;
    second->addWidget(pageLabel(section.secondLabel + QLatin1Char(':'), Tokens::Type::caption, Tokens::mutedText));
    second->addStretch(1);
    auto *value = pageLabel(ProfitLossText::money(section.secondTotal), Tokens::Type::caption, Tokens::mutedText);
    value->setObjectName(QStringLiteral("sectionSecondTotal"));
    second->addWidget(value);
    into->addLayout(second);
}

// What lays itself out again whenever its width crosses 400: the strip's
// heads and a list's lines.
class WidthSwitch : public QWidget
{
public:
    // Wide above 400 px inside its insets, or once `needed` (when given) fits.
    explicit WidthSwitch(std::function<void(bool wide)> place, int inset = 0, std::function<int()> needed = {})
        : m_place(std::move(place)), m_inset(inset), m_needed(std::move(needed)) {}
    bool wide() const { return m_wide.value_or(false); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int room = width() - 2 * m_inset;
        const bool wide = m_needed ? room >= m_needed() : room > 400;
        if (m_wide == wide)
            return;
        m_wide = wide;
        m_place(wide);
    }

private:
    std::function<void(bool)> m_place;
    int m_inset;
    std::function<int()> m_needed;
    std::optional<bool> m_wide;
};

// A list's rows in a column of their own under `into`, made a screenful ahead
// of where the page is scrolled: a month may hold a hundred thousand.
void rowsAhead(QVBoxLayout *into, QScrollArea *scroll, qsizetype count, std::function<QWidget *(qsizetype)> make)
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("sectionRows"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(into->spacing());
    into->addWidget(holder);
    if (!scroll) {
        for (qsizetype i = 0; i < count; ++i)
            column->addWidget(make(i));
        return;
    }
    (new CardsAhead(scroll, column, std::move(make)))->reset(count);
}

// A list of the month's money on a frosted panel: its strip from the deep
// colour to its own with the white icon, title and (wide) "Date" and
// "Amount" heads; its lines; its total on a tint of its colour.
QWidget *stripSectionView(const ProfitLossSection &section, const QColor &colour, const QColor &ink, qreal dpr,
                          QScrollArea *scroll)
{
    const QColor deep = deepen(colour);
    auto *inside = new QWidget;
    auto *v = new QVBoxLayout(inside);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *strip = new GradientStrip(Tokens::alpha(deep, 242), Tokens::alpha(colour, 217), 20);
    strip->setObjectName(QStringLiteral("sectionStrip"));
    auto *head = new QHBoxLayout(strip);
    head->setContentsMargins(16, 16, 16, 16);
    head->setSpacing(10);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("sectionIcon"));
    icon->setPixmap(Icons::pixmap(section.icon, Qt::white, 22, dpr));
    // A long title wraps in a narrow strip rather than widen it.
    auto *title = pageLabel(section.title, Tokens::Forms::sectionTitle, Qt::white, true);
    title->setObjectName(QStringLiteral("sectionTitle"));
    auto *named = new QHBoxLayout;
    named->setSpacing(10);
    named->addWidget(icon);
    named->addWidget(title, 1);
    head->addLayout(named, 2);
    auto *dateHead = pageLabel(QStringLiteral("Date"), Tokens::Type::label, Qt::white);
    dateHead->setObjectName(QStringLiteral("sectionDateHead"));
    auto *amountHead = pageLabel(QStringLiteral("Amount"), Tokens::Type::label, Qt::white);
    amountHead->setObjectName(QStringLiteral("sectionAmountHead"));
    amountHead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    head->addWidget(dateHead, 1);
    head->addWidget(amountHead, 1);
    // The heads only where the strip's inside is over 400 wide.
    auto *switcher = new WidthSwitch([dateHead, amountHead](bool wide) {
        dateHead->setVisible(wide);
        amountHead->setVisible(wide);
    }, 16);
    auto *stripHolder = new QVBoxLayout(switcher);
    stripHolder->setContentsMargins(0, 0, 0, 0);
    stripHolder->addWidget(strip);
    v->addWidget(switcher);

    if (section.isEmpty()) {
        auto *empty = new QWidget;
        empty->setObjectName(QStringLiteral("sectionEmptyState"));
        auto *e = new QVBoxLayout(empty);
        e->setContentsMargins(16, 24, 16, 24);
        e->setSpacing(6);
        auto *inbox = new QLabel;
        inbox->setObjectName(QStringLiteral("sectionEmptyIcon"));
        inbox->setPixmap(Icons::pixmap(MaterialIcon(0xe156), Tokens::hint, 40, dpr)); // inbox
        e->addWidget(inbox, 0, Qt::AlignHCenter);
        auto *none = pageLabel(QStringLiteral("No %1 found").arg(section.title), Tokens::Type::bodyLarge, Tokens::mutedText, true);
        none->setObjectName(QStringLiteral("sectionEmpty"));
        none->setAlignment(Qt::AlignCenter);
        e->addWidget(none);
        auto *hint = pageLabel(QStringLiteral("No data available for the selected period"), Tokens::Type::caption, Tokens::hint, true);
        hint->setAlignment(Qt::AlignCenter);
        e->addWidget(hint);
        v->addWidget(empty);
    } else {
        // A separator before each row but the first: entries 2k - 1 and 2k.
        rowsAhead(v, scroll, 2 * section.size() - 1, [section, ink](qsizetype at) -> QWidget * {
            if (at % 2 == 1) {
                auto *rule = new QFrame;
                rule->setObjectName(QStringLiteral("rowSeparator"));
                rule->setFixedHeight(1);
                rule->setAutoFillBackground(true);
                QPalette pal = rule->palette();
                pal.setColor(QPalette::Window, Tokens::alpha(Tokens::hint, 50));
                rule->setPalette(pal);
                return rule;
            }
            const ProfitLossRow r = section.row(at / 2);
            auto *rowTitle = new ClampedLabel(r.title, 2);
            rowTitle->setObjectName(QStringLiteral("rowTitle"));
            Theme::setText(rowTitle, Tokens::Type::bodySmall, Tokens::text);
            auto *date = pageLabel(r.date, Tokens::Type::caption, Tokens::mutedText);
            date->setObjectName(QStringLiteral("rowDate"));
            auto *amount = pageLabel(ProfitLossText::money(r.amount), {14, QFont::DemiBold}, ink);
            amount->setObjectName(QStringLiteral("rowAmount"));
            amount->setAlignment(Qt::AlignRight | Qt::AlignTop);
            QList<QWidget *> more;
            for (const QString &line : r.lines)
                more.append(pageLabel(line, Tokens::Type::small, Tokens::mutedText, true));
            if (!r.figures.isEmpty()) {
                // Side by side, the second under the first where they do not fit.
                auto *figures = new QWidget;
                figures->setObjectName(QStringLiteral("rowFigures"));
                auto *flow = new SiteKit::FlowLayout(figures, 12, 2);
                flow->setContentsMargins(0, 0, 0, 0);
                for (const auto &[text, figureInk] : r.figures) {
                    auto *figure = pageLabel(text, Tokens::Type::small, figureInk);
                    figure->setObjectName(QStringLiteral("rowFigure"));
                    flow->addWidget(figure);
                }
                more.append(figures);
            }
            QLabel *note = nullptr;
            if (!r.amountNote.isEmpty()) {
                note = pageLabel(r.amountNote, Tokens::Type::small, Tokens::mutedText);
                note->setObjectName(QStringLiteral("rowAmountNote"));
                note->setAlignment(Qt::AlignRight | Qt::AlignTop);
            }
            auto *grid = new QGridLayout;
            // The amount, and its note right under it, in one column.
            const auto placeAmount = [grid, amount, note](int row, int column, int rowSpan) {
                if (!note) {
                    grid->addWidget(amount, row, column, rowSpan, 1, Qt::AlignTop);
                    return;
                }
                auto *stack = new QVBoxLayout;
                stack->setContentsMargins(0, 0, 0, 0);
                stack->setSpacing(2);
                stack->addWidget(amount);
                stack->addWidget(note);
                grid->addLayout(stack, row, column, rowSpan, 1, Qt::AlignTop);
            };
            const auto place = [grid, rowTitle, date, more, placeAmount](bool wide) {
                // Wide: title 2, date 1, amount 1; narrow: title and date in 3 beside the amount in 1.
                while (QLayoutItem *item = grid->takeAt(0))
                    delete item; // a stack of the amount goes too, never its labels
                int at = 0;
                grid->addWidget(rowTitle, at++, 0);
                for (QWidget *m : more)
                    grid->addWidget(m, at++, 0);
                if (wide) {
                    grid->addWidget(date, 0, 1, Qt::AlignTop);
                    // Beside all the title's lines, its note never making the title's line taller.
                    placeAmount(0, 2, at);
                    grid->setColumnStretch(0, 2);
                    grid->setColumnStretch(1, 1);
                    grid->setColumnStretch(2, 1);
                } else {
                    grid->addWidget(date, at++, 0);
                    placeAmount(0, 1, at);
                    grid->setColumnStretch(0, 3);
                    grid->setColumnStretch(1, 1);
                    grid->setColumnStretch(2, 0);
                }
                Theme::setText(date, wide ? Tokens::Type::caption : Tokens::Type::small, Tokens::mutedText);
            };
            auto *line = new WidthSwitch(place);
            line->setLayout(grid);
            grid->setContentsMargins(16, 12, 16, 12);
            grid->setHorizontalSpacing(12);
            grid->setVerticalSpacing(2);
            line->setObjectName(QStringLiteral("sectionRow"));
            // Built narrow until its first width says otherwise.
            place(false);
            return line;
        });
        auto *band = new QWidget;
        band->setObjectName(QStringLiteral("sectionTotalBand"));
        band->setAutoFillBackground(true);
        QPalette pal = band->palette();
        pal.setColor(QPalette::Window, Tokens::alpha(colour, 20));
        band->setPalette(pal);
        auto *b = new QVBoxLayout(band);
        b->setContentsMargins(16, 12, 16, 14);
        b->setSpacing(4);
        addTotals(b, section, {16, QFont::Bold}, ink);
        v->addWidget(band);
    }
    auto *panel = new GlassCard({inside, QMargins(0, 0, 0, 0), 20, 16, true, {}});
    panel->setObjectName(QStringLiteral("section:") + section.title);
    return panel;
}

SnackBar::Style errorStyle(const QColor &colour)
{
    SnackBar::Style s;
    s.color = colour;
    return s;
}

// The header's "Dashboard": a pill of ink with the back arrow, at most 160
// wide, its words always whole (the title beside it is cut first).
QPushButton *dashboardPill()
{
    auto *pill = new QPushButton(QStringLiteral("Dashboard"));
    pill->setObjectName(QStringLiteral("headerDashboard"));
    pill->setIcon(Icons::icon(MaterialIcon(0xe5c4), Qt::white, 18)); // arrow_back
    pill->setCursor(Qt::PointingHandCursor);
    pill->setMaximumWidth(160);
    pill->setMinimumWidth(std::min(160, pill->sizeHint().width()));
    pill->setFixedHeight(40); // its corners round by half of it
    Theme::setStyleRole(pill, QStringLiteral("profitLossDashboard"));
    Theme::setRoleColors(pill, kFrostedInk, kFrostedInk.lighter(140));
    return pill;
}

// A frosted panel tinted with `tint` (10 % of it in the white).
GlassCard *tintedPanel(QWidget *inside, const QColor &tint, qreal radius, const QMargins &padding)
{
    const auto mix = [&tint](qreal white) {
        QColor c = QColor::fromRgbF(0.9 + 0.1 * tint.redF(), 0.9 + 0.1 * tint.greenF(), 0.9 + 0.1 * tint.blueF());
        c.setAlphaF(white);
        return c;
    };
    return new GlassCard({inside, padding, radius, 16, true, {mix(0.85), mix(0.6)}});
}

// A sale's line as one line of words: where the width runs out its
// product's name is cut with an ellipsis, its ", x" quantity and price
// after it stay whole.
class KeptTailLabel : public QLabel
{
public:
    KeptTailLabel(const QString &head, const QString &tail)
        : m_head(head)
        , m_tail(tail)
    {
        setTextFormat(Qt::PlainText);
        setText(head + tail);
    }
    QString fullText() const { return m_head + m_tail; }
    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(fullText()) + 2, QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QChar(0x2026) + m_tail) + 2, QLabel::minimumSizeHint().height()};
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QLabel::event(event);
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
            const QFontMetrics fm = fontMetrics();
            const QString shown = fm.elidedText(m_head, Qt::ElideRight, contentsRect().width() - fm.horizontalAdvance(m_tail)) + m_tail;
            if (shown != text())
                setText(shown);
            setToolTip(shown == fullText() ? QString() : fullText());
        }
        return handled;
    }

private:
    QString m_head, m_tail;
};

} // namespace

ProfitLossPage::ProfitLossPage(const ProfitLossSetup &setup, const ScreenContext &context, QWidget *parent)
    : QWidget(parent)
    , m_setup(setup)
    , m_context(context)
    , m_calls(this, setup.texts)
{
    setObjectName(setup.screenName);
    m_frame = FormPageFrame::fill(this, setup.title, setup.titleIcon);
    if (m_setup.frostedHeader) {
        m_frame->header()->hide();
        buildFrostedHeader();
    } else if (m_setup.dashboardAtEnd) {
        // The title cut with an ellipsis beside "Dashboard", whose words stay whole.
        m_frame->header()->backButton()->hide();
        m_frame->header()->setTitleElided();
        m_dashboard = dashboardPill();
        connect(m_dashboard, &QPushButton::clicked, this, &ProfitLossPage::leave);
        m_frame->header()->addTrailing(m_dashboard);
    } else {
        // A plain back arrow, the title in the middle of a band of the page's colour.
        Tokens::Accent band = Tokens::HotelGuests::accent;
        band.bright = band.strong;
        m_frame->setAccent(band);
        m_frame->header()->setTitleCentred();
    }
    if (m_setup.roundedBar)
    {
        m_frame->header()->setProperty("roundedFoot", true);
        Theme::setStyleRole(m_frame->header(), QStringLiteral("pageHeader"));
    }
    connect(m_frame, &FormPageFrame::backRequested, this, &ProfitLossPage::leave);

    m_views = new QStackedWidget;
    if (m_setup.skeleton) {
        // Loading: the page's shape, swept by a band of light.
        // Its filter boxes take the real row's widths, so both wrap alike.
        // The hotel's stands still; the others' scroll as the page they stand for.
        QScrollArea *scroll = m_setup.kind == BusinessKind::Hotel ? nullptr : new QScrollArea;
        auto *skeleton = new ShimmerView(*m_setup.skeleton, [this, scroll](qreal w) {
            QList<int> widths;
            if (const QWidget *row = findChild<QWidget *>(QStringLiteral("filterRow")); row && row->layout())
                for (int i = 0; i < row->layout()->count(); ++i)
                    if (const QLayoutItem *item = row->layout()->itemAt(i); !item->isEmpty())
                        widths.append(item->sizeHint().expandedTo(item->minimumSize()).width());
            // The loaded page scrolls, and its bar takes from the row (as the
            // placeholder's own does, where it shows).
            const bool ownBar = scroll && scroll->verticalScrollBar()->isVisibleTo(scroll);
            return skeletonShape(m_setup, w, widths, ownBar ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        });
        auto *page = new QWidget;
        auto *holder = new QVBoxLayout(page);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(skeleton);
        holder->addStretch(1);
        skeleton->setObjectName(QStringLiteral("profitLossSkeleton"));
        if (scroll) {
            scroll->setWidgetResizable(true);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setWidget(page);
            Glass::clearScroll(scroll);
            m_loadingView = scroll;
        } else {
            m_loadingView = page;
        }
    } else if (const auto &look = m_setup.loadingPanel) {
        // Loading: the screen's name and its line on a frosted panel, the
        // header away with everything else (no control while it lasts).
        auto *inside = new QWidget;
        auto *v = new QVBoxLayout(inside);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        const QColor ink = look->tileInk;
        QLabel *tile = drawnMark(QStringLiteral("loadingTile"), 80, devicePixelRatioF(), look->mark, Qt::white, 40,
                                 [ink](QPainter &p) {
                                     p.setPen(Qt::NoPen);
                                     p.setBrush(ink);
                                     p.drawRoundedRect(QRectF(0, 0, 80, 80), 22, 22);
                                 });
        auto *shadow = new QGraphicsDropShadowEffect(tile);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 8);
        shadow->setColor(Tokens::alpha(ink, 64));
        tile->setGraphicsEffect(shadow);
        v->addWidget(tile, 0, Qt::AlignHCenter);
        v->addSpacing(24);
        auto *title = pageLabel(m_setup.title, {22, QFont::Bold}, ink, true);
        title->setObjectName(QStringLiteral("loadingTitle"));
        title->setAlignment(Qt::AlignCenter);
        v->addWidget(title);
        v->addSpacing(12);
        auto *line = pageLabel(QStringLiteral("Loading financial data..."), {15, QFont::Normal}, look->lineInk, true);
        line->setObjectName(QStringLiteral("loadingText"));
        line->setAlignment(Qt::AlignCenter);
        v->addWidget(line);
        v->addSpacing(28);
        auto *ring = new GlassSpinner(36, 3, look->ring, inside);
        ring->setObjectName(QStringLiteral("loadingRing"));
        v->addWidget(ring, 0, Qt::AlignHCenter);
        auto *panel = new GlassCard({inside, QMargins(24, 32, 24, 32), 18, 16, true,
                                     {Glass::withAlpha(Qt::white, 0.82), Glass::withAlpha(Qt::white, 0.66)}});
        panel->setObjectName(QStringLiteral("loadingPanel"));
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        // The panel and its margin of 24 at most 360 wide, in the middle.
        auto *holder = new QWidget;
        holder->setMaximumWidth(360);
        auto *margin = new QVBoxLayout(holder);
        margin->setContentsMargins(24, 24, 24, 24);
        margin->addWidget(panel);
        auto *centre = new QWidget;
        auto *middle = new QHBoxLayout(centre);
        middle->addWidget(holder, 0, Qt::AlignCenter);
        m_loadingView = new GlassBackground(centre, look->glows);
    } else {
        // Loading: the page's name and its line, over a spinner.
        m_loadingView = new QWidget;
        auto *loading = new QVBoxLayout(m_loadingView);
        loading->addStretch(1);
        auto *spin = new Spinner(36, m_loadingView);
        loading->addWidget(spin, 0, Qt::AlignHCenter);
        auto *loadingText = pageLabel(QStringLiteral("Loading financial data..."), Tokens::Type::body, Tokens::mutedText);
        loadingText->setAlignment(Qt::AlignCenter);
        loading->addWidget(loadingText);
        loading->addStretch(1);
    }
    m_loadingView->setObjectName(QStringLiteral("profitLossLoading"));
    m_views->addWidget(m_loadingView);

    FailedLoadView failed = FailedLoadView::make(nullptr);
    if (!m_setup.errorTitle.isEmpty()) {
        // The message and Retry move into a titled panel over the page.
        failed.retry->setIcon(Icons::icon(MaterialIcon(0xe5d5), Qt::white, 18)); // refresh
        auto *panel = new GlassStateView({MaterialIcon(0xe000), m_setup.errorTitle, std::nullopt, {m_setup.loss.lighter(130), m_setup.loss}, {failed.message, failed.retry}}); // error
        panel->card()->setMaximumWidth(480);
        delete failed.view;
        failed.view = panel;
    }
    m_errorView = failed.view;
    m_errorView->setObjectName(QStringLiteral("profitLossError"));
    m_errorText = failed.message;
    connect(failed.retry, &QPushButton::clicked, this, [this] { load(m_loading.value_or(m_filter->period())); });
    m_views->addWidget(m_errorView);

    m_content = buildContent();
    m_views->addWidget(m_content);
    m_views->setCurrentWidget(m_loadingView);
    if (m_setup.loadingPanel) {
        m_frame->header()->hide();
        connect(m_views, &QStackedWidget::currentChanged, this,
                [this] { m_frame->header()->setVisible(m_views->currentWidget() != m_loadingView); });
    }
    if (m_header) {
        // The header stands on the page, over the views.
        auto *body = new QWidget;
        auto *stack = new QVBoxLayout(body);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        auto *band = new QHBoxLayout;
        band->setContentsMargins(16, 12, 16, 0);
        band->addWidget(m_header);
        stack->addLayout(band);
        stack->addWidget(m_views, 1);
        if (m_setup.backdropGlows.isEmpty()) {
            m_frame->setBody(body);
        } else {
            auto *backdrop = new GlassBackground(body, m_setup.backdropGlows);
            backdrop->setObjectName(QStringLiteral("profitLossBackdrop"));
            backdrop->setWash(m_setup.backdropWash);
            m_frame->setBody(backdrop);
        }
    } else {
        m_frame->setBody(m_views);
    }
    if (!m_setup.pageGlows.isEmpty()) {
        // The page, its band too, on white with the kind's glows; the band
        // clear over them, blurred under a white veil; the panels white on them.
        auto *box = qobject_cast<QBoxLayout *>(layout());
        Theme::setStyleRole(m_frame, QStringLiteral("formScrollPage"));
        Glass::clearScroll(m_content);
        auto *ground = new GlassBackground(m_frame, m_setup.pageGlows);
        ground->setObjectName(QStringLiteral("profitLossBackdrop"));
        ground->setWash({Qt::white, Qt::white});
        box->addWidget(ground);
        m_frame->header()->setClearBand(kFrostedInk, 0.6);
    }

    if (m_setup.connection) {
        m_connection = new ConnectionWatch(this, *m_setup.connection);
        if (QWidget *mark = m_connection->mark(); mark && m_headerMarks)
            m_headerMarks->addWidget(mark);
        else if (mark)
            m_frame->header()->addTrailing(mark);
        // Back after a spell offline: the month again.
        connect(m_connection, &ConnectionWatch::restored, this, [this] {
            if (m_started)
                load(m_shown.value_or(m_filter->period()));
        });
    }
    if (m_connection && m_connection->banner()) {
        // Over the filter panel's head: a lost connection moves nothing under
        // the pointer. On the page's own ground, at one place at the top and
        // scrolled alike, ending on whole lines of what passes under it; the
        // column keeps room for it, so the head it covers is reached by
        // scrolling up.
        floatOverPageTop(m_connection->banner(), m_column, false, true, &FormPageFrame::paintGroundUnder);
        KeptTopRoom::under(m_connection->banner(), m_column);
        m_connection->banner()->installEventFilter(this);
        if (auto *scroll = qobject_cast<QScrollArea *>(m_content))
            scroll->viewport()->installEventFilter(this);
        m_connection->check(); // shown or not now that it has its place
    }
    if (m_setup.pullToRefresh) {
        auto *scroll = qobject_cast<QScrollArea *>(m_content);
        m_pull = new PullToRefresh(m_views, m_setup.primary.value_or(Tokens::Glass::ink));
        m_pull->attach(scroll->viewport(), scroll);
        connect(m_pull, &PullToRefresh::refreshRequested, this, &ProfitLossPage::pullRefresh);
    }
}

void ProfitLossPage::leave()
{
    if (!m_setup.dashboardScreen.isEmpty()) {
        ScreenCatalogue::replace(this, m_setup.dashboardScreen, m_context);
        return;
    }
    if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
        nav->pop();
}

void ProfitLossPage::buildFrostedHeader()
{
    // One row on a frosted panel: the badge, the title (cut where narrow),
    // the offline mark, and "Dashboard" at the right end.
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(orangeBadge(kInsights, devicePixelRatioF()));
    m_headerTitle = new ElidingLabel(m_setup.title);
    m_headerTitle->setObjectName(QStringLiteral("headerTitle"));
    Theme::setText(m_headerTitle, {20, QFont::DemiBold}, kFrostedInk);
    line->addWidget(m_headerTitle, 1);
    m_headerMarks = new QHBoxLayout;
    m_headerMarks->setContentsMargins(0, 0, 0, 0);
    line->addLayout(m_headerMarks);
    m_dashboard = dashboardPill();
    connect(m_dashboard, &QPushButton::clicked, this, &ProfitLossPage::leave);
    line->addWidget(m_dashboard);
    GlassCard::Params params;
    params.child = row;
    params.padding = {14, 10, 10, 10};
    params.radius = 18;
    params.fullWidth = true;
    m_header = new GlassCard(params);
    m_header->setObjectName(QStringLiteral("frostedHeader"));
}

QCoro::Task<> ProfitLossPage::pullRefresh()
{
    QPointer<ProfitLossPage> self(this);
    co_await load(m_shown.value_or(m_filter->period()));
    if (self)
        m_pull->setRefreshing(false);
}

ShimmerShape ProfitLossPage::skeletonShape(const ProfitLossSetup &setup, qreal width, const QList<int> &fieldWidths, int scrollBar)
{
    using Block = ShimmerShape::Block;
    ShimmerShape shape;
    const bool hotel = setup.kind == BusinessKind::Hotel;
    // The column the loaded page stands in, beside its scroll bar: as wide,
    // and no wider than the kind's.
    const qreal room = width - scrollBar;
    const qreal inner = std::max<qreal>(240, std::min<qreal>(room - 32, setup.maxWidth));
    const qreal left = std::max<qreal>(16, (room - inner) / 2);
    qreal y = 16;
    const auto panel = [&](qreal x, qreal top, qreal w, qreal h) {
        shape.panels.append({QRectF(x, top, w, h), 16, QColor(255, 255, 255), QColor(0xE3, 0xE8, 0xEF)});
        return QRectF(x, top, w, h);
    };
    // The filter: its title, then the month, the year and the button,
    // wrapping by the same flow rule and spacing as the real filter row.
    const QList<int> fields = !fieldWidths.isEmpty() ? fieldWidths : hotel ? QList<int>{150, 120, 140} : QList<int>{140, 140, 100};
    const int fieldHeight = hotel ? 50 : 40;
    // A spacer the flow does not skip: it stands for a box of its size.
    struct Slot : QSpacerItem
    {
        using QSpacerItem::QSpacerItem;
        bool isEmpty() const override { return false; }
    };
    SiteKit::FlowLayout flow(nullptr, hotel ? 12 : 16, 12);
    for (const int w : fields)
        flow.addItem(new Slot(w, fieldHeight, QSizePolicy::Fixed, QSizePolicy::Fixed));
    const int rowWidth = int(inner) - 40;
    const int flowHeight = flow.heightForWidth(rowWidth);
    const QRectF filter = panel(left, y, inner, 64 + flowHeight + (hotel ? 16 : 14));
    flow.setGeometry(QRect(int(filter.left()) + 20, int(filter.top()) + 64, rowWidth, flowHeight));
    qreal x = filter.left() + 20;
    if (!hotel) {
        shape.blocks << Block{QRectF(x, filter.top() + 20, 24, 24), 4};
        x += 32;
    }
    shape.blocks << Block{QRectF(x, filter.top() + 23, 100, 18), 4};
    for (int i = 0; i < flow.count(); ++i)
        shape.blocks << Block{QRectF(flow.itemAt(i)->geometry()), hotel ? 8.0 : 12.0};
    y = filter.bottom() + 20;
    // The summary cards on the page's grid: its columns, and each card as
    // high as its ratio makes it, by the column's width.
    const int count = int(setup.cards.size()) + 1;
    // The hotel's rule goes by the window's width, the others' by the column's.
    const ProfitLossSetup::CardColumns &rule = cardRuleAt(setup, setup.cardsByWindow ? int(width) : int(inner));
    const int columns = std::max(1, std::min(count, rule.columns));
    const qreal cardWidth = (inner - 16 * (columns - 1)) / columns;
    const qreal cardHeight = rule.ratio <= 0 ? 120 : std::max<qreal>(120, cardWidth / rule.ratio);
    for (int i = 0; i < count; ++i) {
        const QRectF card = panel(left + (i % columns) * (cardWidth + 16), y + (i / columns) * (cardHeight + 16), cardWidth, cardHeight);
        const qreal cx = card.center().x();
        if (hotel) {
            // The mark, the title and the figure one over another, in the middle.
            const qreal top = card.center().y() - (32 + 12 + 14 + 12 + 20) / 2.0;
            shape.blocks << Block{QRectF(cx - 16, top, 32, 32), 16} << Block{QRectF(cx - 45, top + 44, 90, 14), 6}
                         << Block{QRectF(cx - 60, top + 70, 120, 20), 6};
            continue;
        }
        const qreal middle = card.center().y() - 60;
        shape.blocks << Block{QRectF(cx - 70, middle + 20, 32, 32), 16} << Block{QRectF(cx - 30, middle + 28, 100, 16), 4}
                     << Block{QRectF(cx - 70, middle + 68, 140, 28), 8};
    }
    y += ((count + columns - 1) / columns) * (cardHeight + 16) + 4;
    // The chart: its title, three bars on a line, their labels.
    const QRectF chart = panel(left, y, inner, hotel ? 300 : 320);
    if (hotel) {
        shape.blocks << Block{chart.adjusted(16, 16, -16, -16), 12};
    } else {
        shape.blocks << Block{QRectF(chart.left() + 16, chart.top() + 16, 120, 16), 4};
        const qreal base = chart.bottom() - 16 - 12 - 16;
        const QList<qreal> heights{120, 180, 90};
        for (int i = 0; i < 3; ++i) {
            const qreal bx = chart.left() + chart.width() * (i + 1) / 4;
            shape.blocks << Block{QRectF(bx - 20, base - heights[i], 40, heights[i]), 8}
                         << Block{QRectF(bx - 30, base + 16, 60, 12), 4};
        }
    }
    y = chart.bottom() + 20;
    // The heads of the e-mail card and the lists: strips of the dark ink
    // at 12 %; a list's foot a strip of white at 30 %.
    QColor ink(0x1A2A3A), foot(Qt::white);
    ink.setAlphaF(0.12);
    foot.setAlphaF(0.3);
    const auto strip = [&](const QRectF &r, const QColor &c) { shape.panels.append({r, 16, c, c}); };
    if (setup.showsEmail) {
        const QRectF mail = panel(left, y, inner, 96);
        strip(QRectF(mail.left(), mail.top(), mail.width(), 52), ink);
        shape.blocks << Block{QRectF(mail.left() + 16, mail.top() + 16, 20, 20), 4}
                     << Block{QRectF(mail.left() + 44, mail.top() + 18, 140, 16), 4}
                     << Block{QRectF(mail.left() + 16, mail.top() + 60, 20, 20), 4}
                     << Block{QRectF(mail.left() + 44, mail.top() + 62, 120, 16), 4}
                     << Block{QRectF(mail.right() - 176, mail.top() + 62, 160, 16), 4};
        y = mail.bottom() + 20;
    }
    // The sections: a header strip, rows and a total; two columns where the page does.
    const bool sideBySide = !hotel && inner > 800;
    const int sections = hotel ? 3 : std::min<int>(int(setup.sections.size()), 4);
    const int rows = hotel ? 3 : 4;
    const qreal sectionHeight = 52 + rows * 44 + (hotel ? 8 : 40);
    const qreal columnWidth = sideBySide ? (inner - 16) / 2 : inner;
    qreal leftY = y, rightY = y;
    for (int i = 0; i < sections; ++i) {
        const bool right = sideBySide && i == sections - 1;
        qreal &top = right ? rightY : leftY;
        const QRectF box = panel(right ? left + columnWidth + 16 : left, top, columnWidth, sectionHeight);
        if (hotel) {
            // Its heading a light grey strip holding the title's box.
            shape.panels.append({QRectF(box.left(), box.top(), box.width(), 52), 16, QColor(0xF0, 0xF0, 0xF0), QColor(0xF0, 0xF0, 0xF0)});
            shape.blocks << Block{QRectF(box.left() + 16, box.top() + 18, 140, 16), 4};
        } else {
            strip(QRectF(box.left(), box.top(), box.width(), 52), ink);
            strip(QRectF(box.left(), box.bottom() - 44, box.width(), 44), foot);
            shape.blocks << Block{QRectF(box.left() + 16, box.top() + 16, 20, 20), 4}
                         << Block{QRectF(box.left() + 44, box.top() + 18, 140, 16), 4};
        }
        const qreal rx = box.left() + 16, rw = box.width() - 32;
        for (int r = 0; r < rows; ++r) {
            const qreal ry = box.top() + 52 + r * 44 + 8;
            if (hotel) {
                const qreal unit = (rw - 24) / 7;
                shape.blocks << Block{QRectF(rx, ry, 3 * unit, 14), 6} << Block{QRectF(rx + 3 * unit + 12, ry, 2 * unit, 14), 6}
                             << Block{QRectF(rx + 5 * unit + 24, ry, 2 * unit, 14), 6};
            } else {
                shape.blocks << Block{QRectF(rx, ry, rw * 0.6, 14), 4} << Block{QRectF(rx, ry + 18, 100, 12), 4}
                             << Block{QRectF(rx + rw - 80, ry, 80, 14), 4};
            }
        }
        if (!hotel)
            shape.blocks << Block{QRectF(rx, box.bottom() - 28, 60, 16), 4} << Block{QRectF(rx + rw - 100, box.bottom() - 28, 100, 16), 4};
        top = box.bottom() + 16;
    }
    shape.height = std::max(leftY, rightY) + 8;
    return shape;
}

QWidget *ProfitLossPage::block(QWidget *content, int index) const
{
    if (!m_setup.reveals)
        return content;
    return new EntranceBox(content, EntranceBox::Look::reveal(index));
}

bool ProfitLossPage::refusedOffline()
{
    if (!m_connection || !m_connection->refuseIfOffline())
        return false;
    // Nothing goes out; the figures on show keep their month.
    if (m_shown) {
        m_filter->setPeriod(*m_shown);
        m_views->setCurrentWidget(m_content);
    } else {
        m_errorText->setText(m_setup.connection->offlineSaid);
        m_views->setCurrentWidget(m_errorView);
    }
    return true;
}

QWidget *ProfitLossPage::buildContent()
{
    ScrollingColumn column = ScrollingColumn::make(m_setup.maxWidth);
    column.scroll->setObjectName(QStringLiteral("profitLossContent"));
    m_column = column.layout;
    column.column->installEventFilter(this);
    SectionCard::Heading filterHeading{QStringLiteral("Filter Data"), {}, MaterialIcon(0xef4f)};
    if (m_setup.primary) {
        // The title alone, in the page's colour.
        filterHeading.icon = {};
        filterHeading.accent.deep = *m_setup.primary;
    }
    if (m_setup.filterIconColour.isValid())
        filterHeading.accent.strong = m_setup.filterIconColour;
    filterHeading.titleInk = m_setup.filterTitleColour;
    auto *filterCard = new SectionCard(filterHeading);
    PeriodFilterSetup f;
    f.card = false;
    f.apply = m_setup.applyText;
    f.shortMonths = m_setup.shortMonths;
    f.nextYearFirst = true;
    f.firstYear = m_setup.firstYear;
    f.years = 9;
    f.captions = PeriodFilterSetup::Captions::Beside;
    f.monthCaption = QStringLiteral("Month:");
    f.yearCaption = QStringLiteral("Year:");
    f.applyIcon = m_setup.applyIcon;
    f.captionIcon = m_setup.captionIcon;
    f.yearCaptionIcon = m_setup.yearCaptionIcon;
    const bool outlined = m_setup.kind == BusinessKind::Hotel;
    if (outlined) {
        f.captions = PeriodFilterSetup::Captions::None;
        f.comboRole = QStringLiteral("glassMonth");
    }
    m_filter = new PeriodFilter(f);
    if (QPushButton *apply = m_filter->applyButton(); apply && m_setup.primary) {
        Theme::setStyleRole(apply, QStringLiteral("profitLossApply"));
        Theme::setRoleColors(apply, *m_setup.primary, m_setup.primary->darker(115));
    }
    filterCard->body()->addWidget(m_filter);
    if (outlined) {
        // Outlined fields named on their outline (the month 150 wide, the
        // year 120), then the button 50 high, wrapping onto further lines as
        // the room runs out; the filter goes on telling what they show.
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("filterRow"));
        auto *flow = new SiteKit::FlowLayout(row, 12, 12);
        // Each control a little down in its own holder: the label on the
        // outline stands above the field, inside what holds it.
        const auto lowered = [flow](QWidget *control) {
            auto *holder = new QWidget;
            auto *box = new QVBoxLayout(holder);
            box->setContentsMargins(0, 9, 0, 0);
            box->addWidget(control);
            flow->addWidget(holder);
        };
        for (auto [box, label, width] : {std::tuple{m_filter->monthBox(), QStringLiteral("Month"), 150},
                                         std::tuple{m_filter->yearBox(), QStringLiteral("Year"), 120}}) {
            box->setFixedSize(width, 50);
            lowered(box);
            auto *arrow = new GlassIconLabel(MaterialIcon(0xe5cf), Glass::withAlpha(Glass::slate, 0.7), 20);
            GlassInternal::attachDecoration(box, QMargins(12, 14, 12, 14),
                                            {.label = label, .suffix = arrow, .floatedBackground = QColor(Qt::white)}, true);
        }
        if (QPushButton *apply = m_filter->applyButton()) {
            apply->setFixedHeight(50);
            lowered(apply);
        }
        m_filter->hide();
        filterCard->body()->addWidget(row);
    } else if (m_setup.filterWraps) {
        // "Month:", "Year:" and Apply in one row, 16 apart, onto further
        // lines 12 apart as the card narrows; the filter goes on telling what they show.
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("filterRow"));
        auto *flow = new SiteKit::FlowLayout(row, 16, 12);
        // Each drop-down in a white rounded box wide enough for its longest entry.
        for (QComboBox *box : {m_filter->monthBox(), m_filter->yearBox()})
            if (box)
                box->setMinimumWidth(box == m_filter->monthBox() ? 130 : 110);
        for (QWidget *part : {m_filter->monthPart(), m_filter->yearPart()})
            if (part) {
                part->setMinimumWidth(part->sizeHint().width());
                flow->addWidget(withFieldLook(part));
            }
        if (QPushButton *apply = m_filter->applyButton()) {
            apply->setMinimumWidth(apply->sizeHint().width());
            flow->addWidget(apply);
        }
        m_filter->hide();
        filterCard->body()->addWidget(row);
    }
    if (m_setup.applyText.isEmpty()) {
        m_refresh = new QPushButton(QStringLiteral("Refresh"));
        m_refresh->setObjectName(QStringLiteral("refreshFigures"));
        m_refresh->setProperty("kind", "primary");
        m_refresh->setIcon(Icons::icon(MaterialIcon(0xe5d5), Qt::white, 18)); // refresh
        if (m_setup.refreshColour) {
            Theme::setStyleRole(m_refresh, QStringLiteral("profitLossApply"));
            Theme::setRoleColors(m_refresh, *m_setup.refreshColour, m_setup.refreshColour->lighter(150));
            m_refresh->setMinimumHeight(40);
        }
        // In the filter's wrapping row where it has one, else under it.
        QWidget *row = m_setup.filterWraps ? filterCard->findChild<QWidget *>(QStringLiteral("filterRow")) : nullptr;
        if (row && row->layout()) {
            m_refresh->setMinimumWidth(m_refresh->sizeHint().width());
            row->layout()->addWidget(m_refresh);
        } else {
            filterCard->body()->addWidget(m_refresh, 0, Qt::AlignLeft);
        }
        connect(m_refresh, &QPushButton::clicked, this, [this] { load(m_filter->period()); });
    }
    // The hotel folds quick presses of Apply Filter into one load.
    m_debounce = new Timing::Timer(this);
    m_debounce->setSingleShot(true);
    connect(m_debounce, &Timing::Timer::timeout, this, [this] { load(m_filter->period()); });
    connect(m_filter, &PeriodFilter::applied, this, [this](const Period &period) {
        if (m_setup.kind == BusinessKind::Hotel) {
            m_debounce->start(300);
            return;
        }
        load(period);
    });
    column.layout->addWidget(block(filterCard, 0));
    m_figuresHolder = new QWidget;
    auto *holder = new QVBoxLayout(m_figuresHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    column.layout->addWidget(m_figuresHolder);
    column.layout->addStretch(1);
    return column.scroll;
}

void ProfitLossPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A page closed before its pressed Apply came due starts no load.
    if (m_debounce)
        m_debounce->stop();
}

void ProfitLossPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    if (m_setup.kind == BusinessKind::Hotel && m_context.user.userId.isEmpty()) {
        // Nobody signed in as the page opens: the session is over.
        const QString expired = QStringLiteral("User session expired. Please login again.");
        SnackBar::show(this, expired, errorStyle(m_setup.errorColour));
        AuthService::loseSession(expired);
        return;
    }
    const QDate today = Clock::now().toLocalTime().date();
    load(Period::ofMonth(today.year(), today.month()));
}

bool ProfitLossPage::isLoading() const
{
    return m_loading.has_value();
}

QString ProfitLossPage::view() const
{
    if (m_views->currentWidget() == m_loadingView)
        return QStringLiteral("loading");
    if (m_views->currentWidget() == m_errorView)
        return QStringLiteral("error");
    return QStringLiteral("content");
}

QString ProfitLossPage::errorText() const
{
    return m_errorText->text();
}

void ProfitLossPage::setBusy(bool busy)
{
    if (m_setup.kind == BusinessKind::Hotel) {
        // Later loads keep the page; Apply Filter waits, saying so.
        if (QPushButton *apply = m_filter->applyButton()) {
            auto *ring = apply->findChild<GlassSpinner *>(QStringLiteral("applyBusyRing"));
            // The button keeps its width while it waits: the ring is placed
            // by it, and the row does not jump.
            if (busy && !ring)
                apply->setFixedWidth(apply->width());
            else if (!busy && ring) {
                apply->setMinimumWidth(0);
                apply->setMaximumWidth(QWIDGETSIZE_MAX);
            }
            apply->setEnabled(!busy);
            apply->setText(busy ? QStringLiteral("Loading...") : m_setup.applyText);
            // A small white ring where the filter mark was.
            if (busy && !ring) {
                m_applyIcon = apply->icon();
                apply->setIcon(QIcon());
                ring = new GlassSpinner(16, 2, Qt::white, apply);
                ring->setObjectName(QStringLiteral("applyBusyRing"));
                ring->setFixedSize(16, 16);
                const int words = apply->fontMetrics().horizontalAdvance(apply->text());
                ring->move(std::max(4, (apply->width() - words) / 2 - 24), (apply->height() - 16) / 2);
                ring->show();
            } else if (!busy && ring) {
                delete ring;
                apply->setIcon(m_applyIcon);
            }
        }
        if (busy && !m_shown)
            m_views->setCurrentWidget(m_loadingView);
        return;
    }
    if (busy)
        m_views->setCurrentWidget(m_loadingView);
}

QCoro::Task<> ProfitLossPage::load(Period period)
{
    if (m_setup.kind == BusinessKind::Hotel) {
        co_await loadHotel(period);
        co_return;
    }
    const QString userId = m_context.user.userId;
    if (userId.isEmpty()) {
        const QString expired = QStringLiteral("User session expired. Please login again.");
        SnackBar::show(this, expired, errorStyle(m_setup.errorColour));
        co_await AuthService::loseSession(expired);
        co_return;
    }
    if (refusedOffline())
        co_return;
    m_loading = period;
    setBusy(true);
    CallOptions options;
    options.slot = kPeriodSlot;
    options.showErrors = false;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_setup.call, inputFor(userId, period), options);
    if (outcome.dropped)
        co_return;
    take(outcome, period);
}

CallInput ProfitLossPage::inputFor(const QString &userId, const Period &period)
{
    return CallInput{{QStringLiteral("user_id"), userId},
                     {QStringLiteral("month"), period.monthText()},
                     {QStringLiteral("year"), period.yearText()}};
}

bool ProfitLossPage::take(const CallOutcome<QJsonObject> &outcome, const Period &period)
{
    m_loading.reset();
    if (outcome.failure.status == 423 || (outcome.value && outcome.value->value("page_locked") == QJsonValue(true))) {
        askPasswordAgain();
        return false;
    }
    if (outcome.value) {
        QString problem;
        std::optional<ProfitLossReport> report = m_setup.read(*outcome.value, outcome.lists, &problem);
        if (report) {
            m_report = std::move(report);
            m_shown = period;
            showFigures();
            return true;
        }
        const Failure unread{Failure::Kind::Unreadable, ApiErrors::unreadableAnswer(m_setup.texts, problem, *outcome.value, outcome.failure.status),
                             std::nullopt};
        if (m_setup.kind == BusinessKind::Hotel)
            qWarning().noquote() << QStringLiteral("❌ Error loading profit loss data: %1").arg(unread.message.mid(m_setup.texts.unreadablePrefix.size()));
        showFailure(unread, period);
        return false;
    }
    if (outcome.failure.kind != Failure::Kind::SessionLost)
        showFailure(outcome.failure, period);
    return false;
}

QCoro::Task<> ProfitLossPage::loadHotel(Period period)
{
    if (m_inFlight)
        co_return;
    const QString userId = m_context.user.userId;
    if (userId.isEmpty()) {
        const QString missing = QStringLiteral("User not found. Please login again.");
        SnackBar::show(this, missing, errorStyle(m_setup.errorColour));
        co_await AuthService::loseSession(missing);
        co_return;
    }
    m_inFlight = true;
    m_loading = period;
    setBusy(true);
    QPointer<ProfitLossPage> self(this);
    // Refusals of the limiter and waits after a 429 or a time limit count
    // together: three more tries at most.
    for (int attempt = 0;; ++attempt) {
        int wait = 0;
        if (!m_limiter.allows(Clock::nowMs(), &wait)) {
            if (wait > 0)
                SnackBar::show(this, QStringLiteral("Rate limit exceeded. Please wait %1 seconds.").arg(wait), errorStyle(m_setup.errorColour));
            if (attempt < 3) {
                const auto watch = m_calls.watch();
                co_await Timing::sleep(500);
                if (!watch)
                    co_return;
                continue;
            }
            // Said, not dropped in silence.
            SnackBar::show(this, m_setup.texts.rateLimited, errorStyle(m_setup.errorColour));
            break;
        }
        // The console hears of each try, never the page.
        qInfo().noquote() << QStringLiteral("📡 Making API request (%1/%2)...").arg(m_limiter.nextNumber()).arg(ProfitLossLimiter::kMaxAnswers);
        CallShape shape = m_setup.call;
        shape.withHeader("X-Request-ID", QStringLiteral("%1_%2").arg(Clock::nowMs()).arg(m_limiter.nextNumber()).toLatin1());
        shape.accepting(CallShape::Accept::SuccessFlag);
        CallOptions options;
        options.slot = kPeriodSlot;
        options.showErrors = false;
        const CallOutcome<QJsonObject> outcome = co_await m_calls.run(shape, inputFor(userId, period), options);
        const Failure::Kind kind = outcome.failure.kind;
        const int status = outcome.failure.status > 0 ? outcome.failure.status : outcome.value ? 200 : 0;
        const bool retries = (outcome.rateLimited || kind == Failure::Kind::Timeout) && attempt < 3;
        const int seconds = 2 * (attempt + 1);
        const QString prefix = m_setup.texts.networkPrefix;
        const QString error = outcome.failure.message.startsWith(prefix) ? outcome.failure.message.mid(prefix.size()) : outcome.failure.message;
        if (status > 0)
            qInfo().noquote() << QStringLiteral("📥 Response status: %1").arg(status);
        if (status == 200 && kind != Failure::Kind::Unreadable)
            qInfo().noquote() << QStringLiteral("✅ API call successful");
        if (outcome.rateLimited && retries)
            qWarning().noquote() << QStringLiteral("⚠️ Rate limited (429). Retrying in %1 seconds...").arg(seconds);
        if (status == 401)
            qWarning().noquote() << QStringLiteral("⚠️ Token expired or invalid (401). Logging out...");
        if (kind == Failure::Kind::Timeout) {
            qWarning().noquote() << QStringLiteral("⏰ Timeout error: Request timed out after 30 seconds");
            if (retries)
                qInfo().noquote() << QStringLiteral("Retrying after timeout in %1 seconds...").arg(seconds);
        }
        if (kind == Failure::Kind::Network || kind == Failure::Kind::Unreadable || kind == Failure::Kind::AnswerLost)
            qWarning().noquote() << QStringLiteral("❌ Error loading profit loss data: %1").arg(error);
        if (outcome.dropped || !self)
            co_return;
        if (outcome.answered || outcome.failure.status > 0)
            m_limiter.counted(Clock::nowMs());
        if (retries) {
            if (outcome.rateLimited)
                SnackBar::show(this, QStringLiteral("Too many requests. Retrying in %1 seconds...").arg(seconds), errorStyle(m_setup.errorColour));
            const auto watch = m_calls.watch();
            co_await Timing::sleep(seconds * 1000);
            if (!watch)
                co_return;
            continue;
        }
        if (take(outcome, period)) {
            SnackBar::Style done;
            done.color = QColor(0x28A745);
            done.durationMs = 2000;
            SnackBar::show(this, QStringLiteral("Data loaded successfully"), done);
        }
        break;
    }
    m_inFlight = false;
    m_loading.reset();
    setBusy(false);
}

void ProfitLossPage::showFailure(const Failure &failure, const Period &asked)
{
    m_loading.reset();
    SnackBar::show(this, failure.message, errorStyle(m_setup.errorColour));
    // Figures only ever stand under their own month: before any, or where
    // the kind has an error page, the failure takes the page with Retry.
    if (!m_shown || m_setup.kind == BusinessKind::Gym) {
        m_errorText->setText(failure.message);
        m_views->setCurrentWidget(m_errorView);
        // Retry asks the same month again.
        m_filter->setPeriod(asked);
        return;
    }
    m_filter->setPeriod(*m_shown);
    m_views->setCurrentWidget(m_content);
}

void ProfitLossPage::askPasswordAgain()
{
    // The pass for this page lapsed: the gate asks again, then opens a new page.
    const ProfitLossSetup setup = m_setup;
    const ScreenContext context = m_context;
    auto *gate = new PageSecurityGate(PageSecurity::Page::ProfitLoss,
                                      [setup, context] { return new ProfitLossPage(setup, context); });
    gate->setObjectName(QStringLiteral("pageSecurityGate"));
    Navigator *nav = Navigator::of(this);
    if (nav && nav->top() == this)
        nav->replace(gate);
    else
        delete gate;
}

QColor ProfitLossPage::figureInk(const QColor &colour) const
{
    const double keep = 1 - m_setup.figureShade;
    return QColor::fromRgbF(colour.redF() * keep, colour.greenF() * keep, colour.blueF() * keep);
}

QWidget *ProfitLossPage::sectionView(const ProfitLossSection &section) const
{
    const QColor colour = section.colour.isValid() ? section.colour : section.income ? m_setup.profit : m_setup.loss;
    const QColor ink = section.ink.isValid() ? section.ink : figureInk(colour);
    if (m_setup.stripSections)
        return stripSectionView(section, colour, ink, devicePixelRatioF(), qobject_cast<QScrollArea *>(m_content));
    const bool hotel = m_setup.kind == BusinessKind::Hotel;
    SectionCard *card = nullptr;
    QVBoxLayout *content = nullptr;
    // The count at the right of the list's heading.
    const QString counted = Formats::counted(QStringLiteral("%1 items"), section.size());
    if (m_setup.listStrip) {
        // The heading as a strip of the page's gradient across the card's top, its words white.
        card = new SectionCard;
        card->body()->setContentsMargins(0, 0, 0, 0);
        card->body()->setSpacing(0);
        auto *strip = new GradientStrip(m_setup.listStrip->first, m_setup.listStrip->second);
        strip->setObjectName(QStringLiteral("sectionStrip"));
        auto *line = new QHBoxLayout(strip);
        line->setContentsMargins(16, 12, 16, 12);
        line->setSpacing(10);
        auto *icon = new QLabel;
        icon->setPixmap(Icons::pixmap(section.icon, Qt::white, 22, devicePixelRatioF()));
        line->addWidget(icon);
        auto *title = pageLabel(section.title, Tokens::Forms::sectionTitle, Qt::white);
        title->setObjectName(QStringLiteral("sectionTitle"));
        line->addWidget(title, 1);
        auto *count = pageLabel(counted, Tokens::Type::caption, Qt::white);
        count->setObjectName(QStringLiteral("sectionCount"));
        line->addWidget(count);
        card->body()->addWidget(strip);
        content = new QVBoxLayout;
        content->setContentsMargins(20, 14, 20, 20);
        content->setSpacing(12);
        card->body()->addLayout(content);
    } else {
        card = new SectionCard({section.title, {}, section.icon});
        content = card->body();
        if (hotel) {
            auto *count = pageLabel(counted, Tokens::Type::caption, Tokens::mutedText);
            count->setObjectName(QStringLiteral("sectionCount"));
            card->addTrailing(count);
        }
    }
    card->setObjectName(QStringLiteral("section:") + section.title);
    if (section.isEmpty()) {
        // Between the hotel's stretches the words ask the room of one line,
        // wrapping only where the card has less.
        QLabel *none = hotel ? new ClampedLabel(QStringLiteral("No data found for selected period"), 6)
                             : pageLabel(QStringLiteral("No %1 found").arg(section.title), Tokens::Type::bodyLarge, Tokens::mutedText, true);
        Theme::setText(none, Tokens::Type::bodyLarge, Tokens::mutedText);
        none->setObjectName(QStringLiteral("sectionEmpty"));
        none->setAlignment(Qt::AlignCenter);
        if (hotel) {
            // The info mark before the words.
            auto *said = new QHBoxLayout;
            said->addStretch(1);
            auto *info = new QLabel;
            info->setObjectName(QStringLiteral("sectionEmptyIcon"));
            info->setPixmap(Icons::pixmap(MaterialIcon(0xe88e), Tokens::mutedText, 20, devicePixelRatioF())); // info
            said->addWidget(info);
            said->addWidget(none);
            said->addStretch(1);
            content->addLayout(said);
            return card;
        }
        content->addWidget(none);
        if (!hotel) {
            auto *hint = pageLabel(QStringLiteral("No data available for the selected period"), Tokens::Type::caption, Tokens::hint, true);
            hint->setAlignment(Qt::AlignCenter);
            content->addWidget(hint);
        }
        return card;
    }
    // Each row a grid of the same columns as the heads: title 2, date 1,
    // amount 1 (the hotel's 3 : 2 : 2, without heads).
    const auto columns = [hotel](QGridLayout *grid) {
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(8);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setColumnStretch(0, hotel ? 3 : 2);
        grid->setColumnStretch(1, hotel ? 2 : 1);
        grid->setColumnStretch(2, hotel ? 2 : 1);
    };
    if (!hotel) {
        auto *grid = new QGridLayout;
        columns(grid);
        grid->addWidget(pageLabel(QStringLiteral("Description"), Tokens::Type::caption, Tokens::hint), 0, 0);
        grid->addWidget(pageLabel(QStringLiteral("Date"), Tokens::Type::caption, Tokens::hint), 0, 1);
        auto *amountHead = pageLabel(QStringLiteral("Amount"), Tokens::Type::caption, Tokens::hint);
        amountHead->setAlignment(Qt::AlignRight);
        grid->addWidget(amountHead, 0, 2);
        content->addLayout(grid);
    }
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    content->addLayout(rows);
    // The hotel's thin light grey line before each row but the first: entries 2k - 1 and 2k.
    const qsizetype entries = hotel ? 2 * section.size() - 1 : section.size();
    const bool oneLine = m_setup.rowsOnOneLine;
    rowsAhead(rows, qobject_cast<QScrollArea *>(m_content), entries, [section, hotel, ink, columns, oneLine](qsizetype at) -> QWidget * {
        if (hotel && at % 2 == 1) {
            auto *rule = new QFrame;
            rule->setObjectName(QStringLiteral("rowSeparator"));
            rule->setFixedHeight(1);
            rule->setAutoFillBackground(true);
            QPalette pal = rule->palette();
            pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
            rule->setPalette(pal);
            return rule;
        }
        const ProfitLossRow r = section.row(hotel ? at / 2 : at);
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("sectionRow"));
        auto *grid = new QGridLayout(line);
        columns(grid);
        auto *block = new QWidget;
        auto *lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        // Each of its words a line: wrapping, or one line cut with an ellipsis.
        const auto said = [oneLine](const QString &text, Tokens::TextStyle style, const QColor &colour) -> QLabel * {
            if (!oneLine)
                return pageLabel(text, style, colour, true);
            auto *l = new ElidingLabel(text);
            Theme::setText(l, style, colour);
            return l;
        };
        QLabel *title = said(r.title, Tokens::Type::bodySmall, Tokens::text);
        title->setObjectName(QStringLiteral("rowTitle"));
        lines->addWidget(title);
        QVBoxLayout *under = nullptr;
        for (const QString &text : r.lines) {
            // A sale's line on one line: its product's name is cut, its
            // ", x" quantity and ", ₹" price after it stay whole.
            const int tail = oneLine ? text.lastIndexOf(QStringLiteral(", x")) : -1;
            if (tail <= 0) {
                lines->addWidget(said(text, Tokens::Type::small, Tokens::mutedText));
                continue;
            }
            auto *sale = new KeptTailLabel(text.left(tail), text.mid(tail));
            sale->setObjectName(QStringLiteral("saleLine"));
            Theme::setText(sale, Tokens::Type::small, Tokens::mutedText);
            // Under the whole row, a little indented.
            if (!under) {
                under = new QVBoxLayout;
                under->setContentsMargins(12, 0, 0, 0);
                under->setSpacing(2);
            }
            under->addWidget(sale);
        }
        grid->addWidget(block, 0, 0);
        if (under) {
            grid->setVerticalSpacing(2);
            grid->addLayout(under, 1, 0, 1, 3);
        }
        grid->addWidget(pageLabel(r.date, Tokens::Type::caption, Tokens::mutedText), 0, 1, Qt::AlignTop);
        auto *amount = pageLabel(ProfitLossText::money(r.amount), Tokens::Type::label, ink);
        amount->setObjectName(QStringLiteral("rowAmount"));
        amount->setAlignment(Qt::AlignRight);
        grid->addWidget(amount, 0, 2, Qt::AlignTop);
        return line;
    });
    if (m_setup.sectionTotals)
        addTotals(content, section, Tokens::Type::bodyLarge, ink);
    return card;
}

int ProfitLossPage::contentWidth(bool scrollBar) const
{
    // The column's width within the page, never what the cards themselves
    // hold it open to (nor a stale width of the content while a load hid it).
    int w = m_views->width() > 0 ? m_views->width() : width();
    if (auto *scroll = qobject_cast<QScrollArea *>(m_content)) {
        if (QWidget *page = scroll->widget(); page && page->layout())
            w -= page->layout()->contentsMargins().left() + page->layout()->contentsMargins().right();
        if (scrollBar && scroll->verticalScrollBar()->isVisibleTo(scroll))
            w -= scroll->verticalScrollBar()->width();
    }
    return std::min(w, m_setup.maxWidth);
}

const ProfitLossSetup::CardColumns &ProfitLossPage::cardRule() const
{
    return cardRuleAt(m_setup, m_setup.cardsByWindow ? window()->width() : contentWidth(!m_setup.cardsBySpan));
}

const ProfitLossSetup::CardColumns &ProfitLossPage::cardRuleAt(const ProfitLossSetup &setup, int width)
{
    for (const ProfitLossSetup::CardColumns &c : setup.cardColumns)
        if (width > c.above)
            return c;
    return setup.cardColumns.last();
}

int ProfitLossPage::cardColumns() const
{
    return std::max(1, std::min(cardRule().columns, int(m_cards.size())));
}

// The summary cards in as many columns as the width takes, again as it changes.
void ProfitLossPage::placeCards()
{
    if (!m_cardGrid || m_cards.isEmpty())
        return;
    const int columns = cardColumns();
    // Each card as its ratio makes it for its width, never lower than its content.
    const double ratio = cardRule().ratio;
    const int gap = m_cardGrid->horizontalSpacing();
    const int cardWidth = (contentWidth() - gap * (columns - 1)) / columns;
    for (SectionCard *card : std::as_const(m_cards)) {
        const int content = card->heightForWidth(cardWidth) > 0 ? card->heightForWidth(cardWidth) : card->sizeHint().height();
        card->setFixedHeight(ratio > 0 ? std::max(qRound(cardWidth / ratio), content) : content);
    }
    if (columns == m_cardColumns)
        return;
    m_cardColumns = columns;
    for (SectionCard *card : std::as_const(m_cards))
        m_cardGrid->removeWidget(card);
    for (int c = 0; c < 4; ++c)
        m_cardGrid->setColumnStretch(c, c < columns ? 1 : 0);
    for (int i = 0; i < m_cards.size(); ++i)
        m_cardGrid->addWidget(m_cards[i], i / columns, i % columns);
}

bool ProfitLossPage::sectionsSideBySide() const
{
    switch (m_setup.kind) {
    case BusinessKind::Gym:
    // The lists' own room, counted without the scroll bar: it comes with the
    // lists' rows, and would have them stacked some 14 px past the bound.
    case BusinessKind::Institute: return contentWidth(false) > 800;
    case BusinessKind::Hotel:
    case BusinessKind::Library: return false;
    }
    BusinessKinds::outOfRange(m_setup.kind);
}

void ProfitLossPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToWidth();
}

bool ProfitLossPage::eventFilter(QObject *watched, QEvent *event)
{
    // The column narrowed or widened by its scroll bar coming or going.
    if (event->type() == QEvent::Resize && m_column && watched == m_column->parentWidget())
        fitToWidth();
    if (m_connection && watched == m_connection->banner() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_coverOwed = event->type() == QEvent::Show;
    auto *scroll = qobject_cast<QScrollArea *>(m_content);
    if (event->type() == QEvent::Wheel && m_coverOwed && scroll && watched == scroll->viewport()) {
        // The box came over a page scrolled down and hides what stood at
        // the top of the view: the first step up goes on by what it covers,
        // so it shows what the step would show without the box.
        m_coverOwed = false;
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QWidget *cover = m_connection->banner();
        if (wheel->angleDelta().y() > 0 && wheel->pixelDelta().isNull() && cover->isVisible()) {
            while (cover->parentWidget() && cover->parentWidget() != scroll && !cover->parentWidget()->isAncestorOf(scroll))
                cover = cover->parentWidget();
            QScrollBar *bar = scroll->verticalScrollBar();
            const int step = qRound(wheel->angleDelta().y() / 120.0 * QApplication::wheelScrollLines() * bar->singleStep());
            bar->setValue(bar->value() - step - cover->height());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProfitLossPage::fitToWidth()
{
    // Sections side by side or stacked: the figures are drawn again for the new width.
    // Only redrawn: a load running or failed keeps its view over them.
    if (m_report && m_figuresInner && m_sideBySide != sectionsSideBySide()) {
        QWidget *shown = m_views->currentWidget();
        showFigures();
        m_views->setCurrentWidget(shown);
    } else
        placeCards();
}

void ProfitLossPage::showFigures()
{
    const ProfitLossReport &r = *m_report;
    m_cardAmounts.clear();
    m_cards.clear();
    // The figures are drawn anew for each month.
    delete m_figuresInner;
    m_figuresInner = new QWidget;
    m_figures = new QVBoxLayout(m_figuresInner);
    m_figures->setContentsMargins(0, 0, 0, 0);
    m_figures->setSpacing(16);
    m_figuresHolder->layout()->addWidget(m_figuresInner);

    // The summary cards, the net result last.
    auto [cardsBlock, cardsColumn] = bareBox<QVBoxLayout>(16);
    auto *cards = new QGridLayout;
    cards->setSpacing(16);
    QList<ProfitLossSetup::Card> all = m_setup.cards;
    const bool profit = r.isProfit();
    all.append({profit ? QStringLiteral("Net Profit") : QStringLiteral("Net Loss"),
                [](const ProfitLossReport &rep) { return std::fabs(rep.profitLoss); }, profit ? m_setup.profit : m_setup.loss, {}, m_setup.netIcon});
    for (int i = 0; i < all.size(); ++i) {
        const ProfitLossSetup::Card &c = all[i];
        auto *card = new SummaryCard(m_setup.cardLook == ProfitLossSetup::CardLook::IconAboveWithStrip ? c.color : QColor());
        card->setObjectName(QStringLiteral("card:") + c.title);
        QVBoxLayout *body = card->body();
        body->addStretch(1);
        const MaterialIcon icon = c.icon.isNull() ? m_setup.netIcon : c.icon;
        auto *title = pageLabel(c.title, Tokens::Type::label, Tokens::mutedText);
        title->setObjectName(QStringLiteral("cardTitle"));
        title->setAlignment(Qt::AlignCenter);
        if (m_setup.cardLook == ProfitLossSetup::CardLook::IconBeside) {
            auto *head = new QHBoxLayout;
            head->setSpacing(10);
            head->addStretch(1);
            head->addWidget(tintedIcon(icon, c.color, devicePixelRatioF()));
            head->addWidget(title);
            head->addStretch(1);
            body->addLayout(head);
        } else {
            auto *mark = new GlassIconLabel(icon, c.color, 32);
            mark->setObjectName(QStringLiteral("cardIcon"));
            body->addWidget(mark, 0, Qt::AlignHCenter);
            body->addWidget(title);
        }
        auto *amount = pageLabel(ProfitLossText::money(c.amount(r)), Tokens::Type::title, figureInk(c.color));
        amount->setObjectName(QStringLiteral("cardAmount"));
        amount->setAlignment(Qt::AlignCenter);
        m_cardAmounts.append(amount);
        body->addWidget(amount);
        if (c.lines)
            for (const QString &line : c.lines(r)) {
                auto *l = pageLabel(line, Tokens::Type::small, Tokens::mutedText, true);
                l->setAlignment(Qt::AlignCenter);
                body->addWidget(l);
            }
        body->addStretch(1);
        m_cards.append(card);
    }
    m_cardGrid = cards;
    m_cardColumns = 0;
    placeCards();
    cardsColumn->addLayout(cards);
    m_figures->addWidget(block(cardsBlock, 1));

    auto *chart = new IncomeExpenseChart(Tokens::text, Tokens::mutedText);
    chart->setObjectName(QStringLiteral("profitLossChart"));
    chart->setTitle(QStringLiteral("Financial Overview"));
    chart->setLook(m_setup.chart);
    if (m_setup.chartHeight > 0)
        chart->setPlotHeight(m_setup.chartHeight - IncomeExpenseChart::heightForPlot(0, m_setup.chart));
    QList<FinBar> bars;
    for (const ProfitLossSetup::Bar &b : m_setup.bars) {
        const QString name = b.label.isEmpty() ? (profit ? QStringLiteral("Profit") : QStringLiteral("Loss")) : b.label;
        const QColor colour = b.label.isEmpty() ? (profit ? m_setup.profit : m_setup.loss) : b.color;
        bars.append({name, b.value(r), colour.lighter(125), colour});
    }
    chart->setBars(bars);
    m_figures->addWidget(block(chart, 2));

    if (m_setup.netBanner) {
        // Green or red by the sign: the trend mark and the caption in its
        // shade, the amount large under them, on a panel of its tint.
        const QColor tone = profit ? m_setup.profit : m_setup.loss;
        auto [inside, v] = bareBox<QVBoxLayout>(8);
        auto *head = new QHBoxLayout;
        head->setSpacing(10);
        head->addStretch(1);
        auto *mark = new QLabel;
        mark->setObjectName(QStringLiteral("netMark"));
        mark->setPixmap(Icons::pixmap(profit ? kTrendUp : kTrendDown, figureInk(tone), 28, devicePixelRatioF()));
        head->addWidget(mark);
        auto *caption = pageLabel(profit ? QStringLiteral("NET PROFIT") : QStringLiteral("NET LOSS"), {18, QFont::Bold}, figureInk(tone));
        caption->setObjectName(QStringLiteral("netCaption"));
        head->addWidget(caption);
        head->addStretch(1);
        v->addLayout(head);
        auto *amount = pageLabel(ProfitLossText::money(std::fabs(r.profitLoss)), Tokens::Type::display, figureInk(tone));
        amount->setObjectName(QStringLiteral("netAmount"));
        amount->setAlignment(Qt::AlignCenter);
        v->addWidget(amount);
        auto *banner = tintedPanel(inside, tone, 18, {20, 20, 20, 20});
        banner->setObjectName(QStringLiteral("netBanner"));
        m_figures->addWidget(block(banner, 3));
    }
    if (m_setup.showsEmail) {
        // A strip from dark ink to slate blue naming the card in white, then
        // the address on one line, cut with an ellipsis where it must be.
        auto *mail = new SectionCard;
        mail->setObjectName(QStringLiteral("emailCard"));
        mail->body()->setContentsMargins(0, 0, 0, 0);
        mail->body()->setSpacing(0);
        auto *strip = new GradientStrip(QColor(0x1A2A3A), QColor(0x4A6FA5));
        strip->setObjectName(QStringLiteral("emailStrip"));
        auto *head = new QHBoxLayout(strip);
        head->setContentsMargins(16, 12, 16, 12);
        head->setSpacing(10);
        auto *headIcon = new QLabel;
        headIcon->setPixmap(Icons::pixmap(kMail, Qt::white, 20, devicePixelRatioF()));
        head->addWidget(headIcon);
        auto *title = pageLabel(QStringLiteral("Email Information"), Tokens::Forms::sectionTitle, Qt::white);
        title->setObjectName(QStringLiteral("emailTitle"));
        head->addWidget(title, 1);
        mail->body()->addWidget(strip);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(20, 14, 20, 16);
        row->setSpacing(10);
        auto *rowIcon = new QLabel;
        rowIcon->setPixmap(Icons::pixmap(MaterialIcon(0xe0e1), Tokens::mutedText, 20, devicePixelRatioF())); // mail_outline
        row->addWidget(rowIcon);
        row->addWidget(pageLabel(QStringLiteral("Registered Email"), Tokens::Type::body, Tokens::text));
        row->addStretch(1);
        const QString email = !r.email.isEmpty() ? r.email : m_context.user.email;
        auto *value = new ElidingLabel(email.isEmpty() ? QStringLiteral("N/A") : email);
        Theme::setText(value, Tokens::Type::body, Tokens::mutedText);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setObjectName(QStringLiteral("registeredEmail"));
        row->addWidget(value, 100);
        mail->body()->addLayout(row);
        m_figures->addWidget(block(mail, 3));
    }

    // Sections: income at the left and outgoings at the right where the page
    // is wide; the library and the hotel list them one under another.
    const bool sideBySide = sectionsSideBySide();
    m_sideBySide = sideBySide;
    auto *left = new QVBoxLayout;
    auto *right = sideBySide ? new QVBoxLayout : left;
    left->setSpacing(16);
    right->setSpacing(16);
    bool headedIncome = false, headedExpenses = false;
    // A group's heading: a bar of its colour 4 by 22, its mark and its
    // title in the colour's shade, on a panel of its tint.
    const auto heading = [this](const QString &title, MaterialIcon icon, const QColor &tone) {
        auto [inside, line] = bareBox<QHBoxLayout>(10);
        auto *bar = new QFrame;
        bar->setObjectName(QStringLiteral("headingBar"));
        bar->setFixedSize(4, 22);
        bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(tone.name()));
        line->addWidget(bar);
        auto *mark = new QLabel;
        mark->setPixmap(Icons::pixmap(icon, figureInk(tone), 22, devicePixelRatioF()));
        line->addWidget(mark);
        auto *words = pageLabel(title, Tokens::Type::subtitle, figureInk(tone));
        words->setObjectName(QStringLiteral("headingTitle"));
        line->addWidget(words, 1);
        auto *panel = tintedPanel(inside, tone, 14, {16, 12, 16, 12});
        panel->setObjectName(QStringLiteral("heading:") + title);
        return panel;
    };
    for (const ProfitLossSection &s : r.sections) {
        if (m_setup.summary && s.income && !headedIncome) {
            left->addWidget(heading(QStringLiteral("Income Sources"), kTrendUp, m_setup.profit));
            headedIncome = true;
        }
        if (m_setup.summary && !s.income && !headedExpenses) {
            right->addWidget(heading(QStringLiteral("Expenses"), kTrendDown, m_setup.loss));
            headedExpenses = true;
        }
        (s.income ? left : right)->addWidget(sectionView(s));
    }
    auto *sections = new QWidget;
    if (sideBySide) {
        auto *both = new QHBoxLayout(sections);
        both->setContentsMargins(0, 0, 0, 0);
        both->setSpacing(16);
        left->addStretch(1);
        right->addStretch(1);
        both->addLayout(left, 1);
        both->addLayout(right, 1);
    } else {
        left->setContentsMargins(0, 0, 0, 0);
        sections->setLayout(left);
    }
    m_figures->addWidget(block(sections, m_setup.showsEmail ? 4 : 3));

    if (m_setup.summary) {
        auto *summary = new SectionCard({QStringLiteral("Financial Summary"), {}, kSummary});
        summary->setObjectName(QStringLiteral("financialSummary"));
        auto *grid = new QGridLayout;
        int row = 0;
        const auto add = [&](const QString &name, double value, const QColor &colour, bool bold) {
            const Tokens::TextStyle style = bold ? Tokens::TextStyle{17, QFont::Bold} : Tokens::Type::body;
            // The name wraps where a phone's width leaves it no room beside its amount.
            grid->addWidget(pageLabel(name, style, Tokens::text, true), row, 0);
            auto *v = pageLabel(ProfitLossText::money(value), style, figureInk(colour));
            v->setAlignment(Qt::AlignRight);
            grid->addWidget(v, row++, 1);
        };
        // A rule across both columns; the heavier one before the net result.
        const auto divider = [&](int thickness) {
            auto *rule = new QFrame;
            rule->setObjectName(QStringLiteral("summaryDivider"));
            rule->setFixedHeight(thickness);
            rule->setStyleSheet(QStringLiteral("background: %1;").arg(Tokens::alpha(Tokens::hint, thickness > 1 ? 140 : 70).name(QColor::HexArgb)));
            grid->addWidget(rule, row++, 0, 1, 2);
        };
        grid->addWidget(pageLabel(QStringLiteral("Income"), Tokens::Type::label, figureInk(m_setup.profit)), row++, 0);
        add(QStringLiteral("Receipts"), r.total("total_receipts"), QColor(0x2196F3), false);
        add(QStringLiteral("Fines"), r.total("total_fines"), QColor(0xFF9800), false);
        add(QStringLiteral("Rent"), r.total("total_rent"), QColor(0x4A6FA5), false);
        add(QStringLiteral("Sales"), r.total("total_sales"), m_setup.profit, false);
        add(QStringLiteral("Invoices (billed)"), r.total("total_invoice_amount"), QColor(0x7C3AED), false);
        divider(1);
        add(QStringLiteral("Total Income"), r.income, m_setup.profit, true);
        grid->addWidget(pageLabel(QStringLiteral("Expenses"), Tokens::Type::label, figureInk(m_setup.loss)), row++, 0);
        add(QStringLiteral("Expense entries"), r.total("total_expenses"), m_setup.loss, false);
        add(QStringLiteral("Salaries"), r.total("total_salaries"), QColor(0xC2410C), false);
        divider(1);
        add(QStringLiteral("Total Expenses"), r.expenses, m_setup.loss, true);
        divider(2);
        add(profit ? QStringLiteral("Net Profit") : QStringLiteral("Net Loss"), std::fabs(r.profitLoss),
            profit ? m_setup.profit : m_setup.loss, true);
        summary->body()->addLayout(grid);
        m_figures->addWidget(block(summary, 5));
    }
    m_views->setCurrentWidget(m_content);
}

#include "moc_profit_loss_page.cpp"
