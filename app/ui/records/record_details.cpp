/*
 * Shows one stored record as a page of cards, with actions to edit and delete it. The page asks
 * for the record when its frame is first shown, covers the wait with a skeleton or a tile, then
 * builds cards from the record and hands them to the frame, whose stack shows one view at a time.
 * Column counts and side-by-side placing follow the widths met in resize events, so they are
 * worked out again as the window changes. Deleting runs through a confirmation and a coroutine
 * that can read the record again over the same call runner; loading looks at the flag this sets.
 * Work after a wait checks that the page still exists before it touches it.
 */
#include "record_details.h"

#include "core/json_read.h"
#include "record_cards.h"
#include "ui/eliding_label.h"
#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/shimmer.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

// The fields of a section: one under another, or two abreast (16 apart)
// where the section itself is `pairsFrom` wide.
class DetailFieldGrid : public QWidget
{
public:
    // A `pairsFrom` of zero or less keeps one column at any width.
    DetailFieldGrid(int pairsFrom, QWidget *parent) : QWidget(parent), m_pairsFrom(pairsFrom)
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(16);
        m_grid->setVerticalSpacing(14);
    }
    // The order of the calls is the reading order. Every call lays all the fields out again, so a
    // field added late gets the same size policy as the others.
    void add(QWidget *field)
    {
        m_fields.append(field);
        place();
    }
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The threshold is held against the parent, because the grid itself is narrower by the
        // margins round it. With a threshold of 600 and margins of 20, a section 600 wide pairs
        // its fields though the grid has only 560.
        const int given = parentWidget() ? parentWidget()->width() : width();
        const int columns = m_pairsFrom > 0 && given >= m_pairsFrom ? 2 : 1;
        // Placing the fields changes the layout from inside a resize, so it is done only when the
        // count really changes; other resizes leave the cells alone.
        if (columns != m_columns) {
            m_columns = columns;
            place();
        }
    }

private:
    void place()
    {
        // Leaving the layout does not delete or unparent a field, so each can go straight into its
        // new cell.
        for (QWidget *f : std::as_const(m_fields))
            m_grid->removeWidget(f);
        for (int i = 0; i < m_fields.size(); ++i) {
            // Abreast, each takes half the room whatever its value needs.
            QSizePolicy policy = m_fields[i]->sizePolicy();
            policy.setHorizontalPolicy(m_columns > 1 ? QSizePolicy::Ignored : QSizePolicy::Preferred);
            m_fields[i]->setSizePolicy(policy);
            // Fields fill row by row: in two columns the field at index 3 goes to row 1, column 1,
            // in one column to row 3.
            m_grid->addWidget(m_fields[i], i / m_columns, i % m_columns, Qt::AlignTop);
        }
        // Both possible columns are set each time. Otherwise the second would keep its stretch
        // after a return to one column and hold half the width empty.
        for (int c = 0; c < 2; ++c)
            m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
    }
    int m_pairsFrom = 0;
    // Starts at one, so fields added before the first resize are stacked, and place() can divide
    // by it without a check.
    int m_columns = 1;
    QGridLayout *m_grid = nullptr;
    QList<QWidget *> m_fields;
};

// How long a delete that got no answer waits for the record to be read again.
constexpr qint64 kLookAgainMs = 5000;

namespace {
// A plain block of one colour (a rule, a heading's bar).
QWidget *colorBlock(const QColor &color, QWidget *parent)
{
    auto *block = new QWidget(parent);
    // A plain child widget does not paint its background by itself; without this the palette
    // colour would not show.
    block->setAutoFillBackground(true);
    QPalette filled = block->palette();
    filled.setColor(QPalette::Window, color);
    block->setPalette(filled);
    return block;
}

// One labelled value: a small grey label over the value (in a light
// bordered box when `boxed`).
QWidget *detailItem(const QString &label, const QString &value, bool boxed, QWidget *parent)
{
    auto *field = new QWidget(parent);
    auto *v = new QVBoxLayout(field);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto *l = new QLabel(label, field);
    Theme::setText(l, Tokens::Type::small, Tokens::Forms::hint);
    // One unbroken word (an e-mail, a number) cannot wrap: it is elided
    // rather than widening its field; words wrap.
    const bool oneWord = !value.contains(QRegularExpression(QStringLiteral("\\s")));
    // An empty value has no white space either and so counts as one word.
    QLabel *box = oneWord ? new ElidingLabel(value, field) : new QLabel(value, field);
    box->setObjectName(QStringLiteral("detailValue"));
    box->setWordWrap(!oneWord);
    // The tooltip holds the whole value, which the label may have cut short.
    if (oneWord)
        box->setToolTip(value);
    // Lets the reader select the value with the mouse and copy it.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (boxed)
        Theme::setStyleRole(box, QStringLiteral("recordValueBox"));
    Theme::setText(box, Tokens::Records::detailValue, Tokens::Forms::ink);
    v->addWidget(l);
    v->addWidget(box);
    return field;
}

// The photo and the words beside it from `besideFrom` of its own width on,
// else the words centred under it.
class ProfileHead : public QWidget
{
public:
    // Takes over both widgets as children. The words should stand in a vertical box layout, since
    // place() aligns the single items only when it finds one.
    ProfileHead(QWidget *photo, QWidget *words, int besideFrom, QWidget *parent)
        : QWidget(parent), m_photo(photo), m_words(words), m_besideFrom(besideFrom)
    {
        setObjectName(QStringLiteral("profileHead"));
        m_row = new QBoxLayout(QBoxLayout::TopToBottom, this);
        m_row->setContentsMargins(0, 0, 0, 0);
        m_row->setSpacing(20);
        photo->setParent(this);
        words->setParent(this);
        m_row->addWidget(photo);
        m_row->addWidget(words, 1);
        // The width is not known yet, so the head begins stacked; the first resize event chooses
        // the real arrangement.
        place(false);
    }
    bool isBeside() const { return m_beside; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Runs on every resize without comparing with the last state; place() sets everything from
        // `beside` alone, so a repeat gives the same result.
        place(width() >= m_besideFrom);
    }

private:
    void place(bool beside)
    {
        m_beside = beside;
        // The same box layout serves both arrangements: turning its direction moves the words from
        // under the photo to its right without adding either again.
        m_row->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_row->setAlignment(m_photo, beside ? Qt::AlignVCenter : Qt::AlignHCenter);
        m_row->setAlignment(m_words, beside ? Qt::AlignVCenter | Qt::AlignLeft : Qt::AlignHCenter);
        // Aligning the block of words in the row does not move the text inside each label, so the
        // labels are set too.
        for (QLabel *l : m_words->findChildren<QLabel *>())
            l->setAlignment(beside ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // A label narrower than the column, such as a pill, also has to be placed within it; its
        // own text alignment would not move it.
        if (auto *column = qobject_cast<QVBoxLayout *>(m_words->layout()))
            for (int i = 0; i < column->count(); ++i)
                if (QWidget *w = column->itemAt(i)->widget())
                    column->setAlignment(w, beside ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    QWidget *m_photo, *m_words;
    int m_besideFrom;
    bool m_beside = false;
    QBoxLayout *m_row = nullptr;
};
} // namespace

// A details page's cards: the first beside the others from `sideFrom` of
// the page's width on (the scrolling area's), else all one under another;
// the side margins 32 beside, 16 stacked.
class DetailsColumns : public QWidget
{
public:
    // The order of the cards matters: the first is the one that goes into the side column.
    DetailsColumns(const QList<QWidget *> &cards, const RecordDetailsFrame::Arrangement &arrangement, QWidget *parent)
        : QWidget(parent), m_cards(cards), m_arrangement(arrangement)
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(20);
        // The cards may come without a parent; from here on they live and die with this widget.
        for (QWidget *w : cards)
            w->setParent(this);
        // Stacked until follow() brings a real page width.
        arrange(false);
    }
    bool isSideBySide() const { return m_side; }
    // The width comes from outside because this widget stands in a centred column with a greatest
    // width, so its own width says too little about the page.
    void follow(int pageWidth)
    {
        // A `sideFrom` of zero or less turns the side column off altogether.
        arrange(m_arrangement.sideFrom > 0 && pageWidth >= m_arrangement.sideFrom);
        // The page's margins by its width: 32 at the sides from 900 on.
        if (QWidget *page = parentWidget() ? parentWidget()->parentWidget() : nullptr)
            if (QLayout *centre = page->layout()) {
                // This limit is separate from `sideFrom`: with a `sideFrom` of 1000, a page 950
                // wide stacks its cards and still has margins of 32.
                const int side = pageWidth >= 900 ? 32 : 16;
                centre->setContentsMargins(side, 20, side, 20);
            }
    }

private:
    void arrange(bool side)
    {
        // The extra flag lets the first call through, when `side` and the initial `m_side` are
        // both false but no card is in the grid yet.
        if (m_arranged && side == m_side)
            return;
        m_arranged = true;
        m_side = side;
        for (QWidget *w : std::as_const(m_cards))
            m_grid->removeWidget(w);
        m_grid->setVerticalSpacing(side ? 20 : 16);
        const qsizetype n = m_cards.size();
        if (side && n > 0) {
            m_cards[0]->setFixedWidth(m_arrangement.sideWidth);
            // With four cards the first spans rows 0 to 2 of column 0 and the rest take those rows
            // in column 1. With a single card n - 1 would be 0, so the span is held at 1.
            m_grid->addWidget(m_cards[0], 0, 0, int(qMax<qsizetype>(1, n - 1)), 1, Qt::AlignTop);
            for (qsizetype i = 1; i < n; ++i)
                m_grid->addWidget(m_cards[i], int(i - 1), 1, Qt::AlignTop);
            m_grid->setColumnStretch(0, 0);
            m_grid->setColumnStretch(1, 1);
            // The row after the last card takes the spare height, so a tall first card does not
            // spread the others apart.
            m_grid->setRowStretch(int(qMax<qsizetype>(1, n - 1)), 1);
        } else {
            if (n > 0) {
                // A fixed width is a minimum and a maximum at once; both must be lifted, or the
                // first card would stay narrow when stacked.
                m_cards[0]->setMinimumWidth(0);
                m_cards[0]->setMaximumWidth(QWIDGETSIZE_MAX);
            }
            // Each card spans both columns, so the side column's leftovers do not divide the
            // stacked page.
            for (qsizetype i = 0; i < n; ++i)
                m_grid->addWidget(m_cards[i], int(i), 0, 1, 2);
            m_grid->setColumnStretch(1, 0);
        }
    }
    QList<QWidget *> m_cards;
    RecordDetailsFrame::Arrangement m_arrangement;
    QGridLayout *m_grid = nullptr;
    bool m_side = false;
    bool m_arranged = false;
};

namespace {
// The width of the scrolling area a widget stands in (its own without one).
int pageWidthOf(const QWidget *w)
{
    // The search begins with the widget itself, so a scrolling area passed in answers with its own
    // width.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p))
            return area->width();
    return w->width();
}

// Follows the scrolling area's width on behalf of the columns it holds.
class WidthWatch : public QObject
{
public:
    // The area owns the watch, and the columns stand inside the area, so no separate clean-up is
    // needed when the page content is replaced.
    WidthWatch(QScrollArea *area, DetailsColumns *columns) : QObject(area), m_area(area), m_columns(columns)
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The width is taken again on Show too, so the columns are right when the area comes into
        // view and not only after its size changes.
        if (watched == m_area && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            m_columns->follow(m_area->width());
        // The event is only observed; returning true would keep the area from handling its own
        // resize.
        return false;
    }

private:
    QScrollArea *m_area;
    DetailsColumns *m_columns;
};
} // namespace

// `sectionRows` has one number per section card, the count of its label and value pairs. The pulse
// starts here and runs until setSweep() or newForm() stops it.
RecordSkeleton::RecordSkeleton(QList<int> sectionRows, QWidget *parent) : QWidget(parent), m_rows(std::move(sectionRows))
{
    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(0.0);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(1100);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // The opacity moves between 0.35 and 0.70, so the blocks never vanish and never look like
        // solid content.
        m_opacity = 0.35 + 0.35 * v.toDouble();
        update();
    });
    // Forward and back, without end.
    connect(m_pulse, &QVariantAnimation::finished, this, [this] {
        // Turning round at each end gives a full cycle of 2200 ms. A start while the direction is
        // backward begins from the end value, so the opacity does not jump.
        m_pulse->setDirection(m_pulse->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                    : QAbstractAnimation::Forward);
        m_pulse->start();
    });
    m_pulse->start();
}

// Exchanges the pulse for a band of light crossing the blocks in `cycleMs`. Zero or less returns
// before the pulse is stopped.
void RecordSkeleton::setSweep(int cycleMs)
{
    m_sweepMs = cycleMs;
    if (cycleMs <= 0)
        return;
    // A stop short of the end does not emit finished, so the handler that restarts the pulse stays
    // out of it.
    m_pulse->stop();
    // The blocks on the coloured band still use the opacity; pinned at 1, they stay at an even 0.6
    // while the others sweep.
    m_opacity = 1.0;
    // The timer is made once, so a second call changes the cycle without adding another
    // connection.
    if (!m_sweep) {
        m_sweep = new QTimer(this);
        // The timer only asks for about 25 repaints a second; the position of the light is read
        // from a clock while painting, so a late tick does not slow it.
        m_sweep->setInterval(40);
        connect(m_sweep, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    }
    m_sweep->start();
}

// A count above zero is what makes paintEvent() draw the form's shape instead of the section
// cards, which is why the list of rows can be empty.
RecordSkeleton *RecordSkeleton::newForm(int fields, QWidget *parent)
{
    auto *skeleton = new RecordSkeleton({}, parent);
    skeleton->m_fields = fields;
    // Still: the form is on its way.
    skeleton->m_pulse->stop();
    skeleton->m_opacity = 1.0;
    return skeleton;
}

// Uses the same numbers as the real cards, so the placeholder breaks into columns as the content
// will.
void RecordSkeleton::setSide(int from, int sideWidth)
{
    m_sideFrom = from;
    m_sideWidth = sideWidth;
    update();
}

// An invalid colour falls back to the theme's skeleton grey when the form is painted.
void RecordSkeleton::setFormColors(const QColor &card, const QColor &blocks)
{
    m_formCard = card;
    m_formBlocks = blocks;
    update();
}

void RecordSkeleton::paintForm(QPainter &p)
{
    // 16 are left free at each side, up to a width of 900: 400 gives a form of 368 starting at 16,
    // and 1200 gives 900 starting at 150.
    const int w = qMin(width() - 32, 900);
    const int left = (width() - w) / 2;
    const QColor blocks = m_formBlocks.isValid() ? m_formBlocks : Tokens::Forms::skeleton;
    const auto block = [&](qreal x, qreal y, qreal bw, qreal bh, qreal r) {
        p.setPen(Qt::NoPen);
        p.setBrush(blocks);
        p.drawRoundedRect(QRectF(x, y, bw, bh), r, r);
    };
    int y = 16;
    // The heading card.
    p.setPen(Qt::NoPen);
    p.setBrush(m_formCard.isValid() ? m_formCard : Tokens::Forms::skeleton.lighter(108));
    p.drawRoundedRect(QRectF(left, y, w, 114), 12, 12);
    block(left + 16, y + 16, 40, 40, 10);
    block(left + 68, y + 27, qMin(180, w - 84), 18, 6);
    block(left + 16, y + 68, w - 32, 12, 6);
    block(left + 16, y + 86, qMin(220, w - 32), 12, 6);
    // The heading card ends here with its gap: y goes from 16 to 154, and the picture block below
    // takes it to 294, where the first field begins.
    y += 114 + 24;
    block(left, y, 100, 12, 6);
    block(left, y + 20, 100, 100, 10);
    y += 140;
    // Each field takes 84: 20 down to its box, 48 for the box and 16 below. The loop ends at the
    // lower edge, so a large count costs nothing out of sight.
    for (int i = 0; i < m_fields && y < height(); ++i) {
        block(left, y, 120, 12, 6);
        block(left, y + 20, w, 48, 10);
        y += 84;
    }
    // Two buttons share the row with 16 between them: in a form of 368 each is 176 wide and the
    // second starts 192 from the left.
    block(left, y, (w - 16) / 2.0, 50, 10);
    block(left + (w + 16) / 2.0, y, (w - 16) / 2.0, 50, 10);
}

void RecordSkeleton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The form has its own painting and uses neither the pulse nor the sweep below.
    if (m_fields > 0) {
        paintForm(p);
        return;
    }
    QColor grey = Tokens::Forms::skeleton;
    grey.setAlphaF(m_opacity);
    // On the band the blocks are white, pulsing as the grey ones do.
    QColor onBand = Tokens::white;
    // Weaker than the grey: over a pulse the white goes from 0.21 to 0.42.
    onBand.setAlphaF(m_opacity * 0.6);
    // The band's place in its cycle, on the clock every placeholder shares.
    const ShimmerSweep sweep = ShimmerSweep::across(Tokens::Forms::skeleton, Tokens::Forms::skeleton.lighter(112), qMax(1, m_sweepMs));
    // The part of the cycle already gone, from 0 up to but not including 1: a cycle of 1500 with
    // the clock at 2000 gives 500 / 1500, about 0.33. The test also keeps the remainder from being
    // taken by zero.
    const qreal t = m_sweepMs > 0 ? qreal(Shimmer::elapsedMs() % m_sweepMs) / m_sweepMs : 0;
    for (const Piece &piece : pieces()) {
        // Reset for every piece, because a card leaves its border pen on the painter.
        p.setPen(Qt::NoPen);
        switch (piece.kind) {
        case Piece::Kind::Band: {
            QLinearGradient band(piece.rect.topLeft(), piece.rect.topRight()); // as the header's
            band.setColorAt(0, m_barFrom);
            band.setColorAt(1, m_barTo);
            p.fillRect(piece.rect, band);
            // The band is already filled with square corners, so the rounded drawing after the
            // switch is skipped.
            continue;
        }
        case Piece::Kind::Card:
            p.setPen(QPen(Tokens::Forms::cardBorder));
            p.setBrush(Tokens::card);
            break;
        case Piece::Kind::Block:
        case Piece::Kind::Round:
            // Blocks that end within the bar's height belong to the header. The content starts 16
            // below the bar, so none of its blocks can match.
            if (m_barHeight > 0 && piece.rect.bottom() <= m_barHeight)
                p.setBrush(onBand);
            else if (m_sweepMs > 0)
                p.setBrush(sweep.fill(piece.rect, t));
            else
                p.setBrush(grey);
            break;
        }
        if (piece.kind == Piece::Kind::Round)
            p.drawEllipse(piece.rect);
        else
            p.drawRoundedRect(piece.rect, piece.radius, piece.radius);
    }
}

// A height above zero adds the band to pieces() and moves the cards down by as much; it also makes
// the frame hide its real header while the skeleton shows.
void RecordSkeleton::setOwnBar(int height, const QColor &from, const QColor &to)
{
    m_barHeight = height;
    m_barFrom = from;
    m_barTo = to;
    update();
}

void RecordSkeleton::setButtonBar(bool shown)
{
    m_buttonBar = shown;
    update();
}

// Works out positions only and leaves colours to paintEvent(). The list is in painting order: a
// card has to come before the blocks that lie on it. It is built anew for each paint, so it fits
// the current size.
QList<RecordSkeleton::Piece> RecordSkeleton::pieces() const
{
    using K = Piece::Kind;
    QList<Piece> out;
    const auto block = [&out](qreal x, qreal y, qreal bw, qreal bh, qreal r = 8) { out.append({K::Block, QRectF(x, y, bw, bh), r}); };
    int y = 16;
    if (m_barHeight > 0) {
        // The header's shape: the back button, the page's mark, the title.
        out.append({K::Band, QRectF(0, 0, width(), m_barHeight), 0});
        // The header's blocks are centred on this line: a bar of 56 gives 28, and the block of 28
        // then runs from 14 to 42.
        const qreal mid = m_barHeight / 2.0;
        block(16, mid - 14, 28, 28, 6);
        block(56, mid - 11, 22, 22, 6);
        block(90, mid - 9, qMin(180, width() - 106), 18, 9);
        y += m_barHeight;
    }
    const bool side = isSideBySide();
    // A window 1200 wide gives 1100 starting at 50 side by side, and 900 starting at 150 when
    // stacked.
    const int w = side ? qMin(width() - 64, 1100) : qMin(width() - 32, 900);
    const int left = (width() - w) / 2;
    // The profile card: on its own line, or in the side column.
    const qreal profileWidth = side ? m_sideWidth : w;
    // The button ends 244 below the card's top, so the taller card leaves 26 under it.
    const int profileHeight = m_buttonBar ? 270 : 250;
    out.append({K::Card, QRectF(left, y, profileWidth, profileHeight), 16});
    out.append({K::Round, QRectF(left + profileWidth / 2.0 - 60, y + 18, 120, 120), 60});
    block(left + profileWidth / 2.0 - 70, y + 152, 140, 16);
    block(left + profileWidth / 2.0 - 50, y + 180, 100, 12);
    if (m_buttonBar)
        block(left + profileWidth / 2.0 - 80, y + 208, 160, 36, 18);
    // Side by side, the sections start level with the profile card, so y stays as it is. With a
    // content width of 1100 from 50 and a side column of 320, they start at 390 and are 760 wide.
    qreal x = left, cw = w;
    if (side) {
        x = left + m_sideWidth + 20;
        cw = w - m_sideWidth - 20;
    } else {
        y += profileHeight + 16;
    }
    for (int rows : m_rows) {
        // Three rows give a card of 212. The last row's value then ends at 190, which leaves 22
        // below it.
        const int h = 56 + rows * 52;
        // Cards that would start below the visible height are left out.
        if (y > height())
            break;
        out.append({K::Card, QRectF(x, y, cw, h), 16});
        block(x + 16, y + 16, 140, 18);
        for (int r = 0; r < rows; ++r) {
            block(x + 16, y + 52 + r * 52, 90, 11);
            block(x + 16, y + 70 + r * 52, cw - 32, 16);
        }
        y += h + 16;
    }
    return out;
}

// The plain form: each label stands over its value directly in the card's body, without the grid.
DetailSection::DetailSection(const QString &title, const QList<QPair<QString, QString>> &rows,
                             const Tokens::Accent &accent, QWidget *parent)
    : SectionCard({title, {}, {}, accent}, parent)
{
    body()->setContentsMargins(20, 16, 20, 16);
    body()->setSpacing(10);
    for (const auto &[label, value] : rows) {
        // A pair without a value leaves no trace, so m_labels names only what is really shown, in
        // order.
        if (value.isEmpty())
            continue;
        m_labels.append(label);
        auto *l = new QLabel(label, this);
        Theme::setText(l, Tokens::Type::small, Tokens::Forms::hint);
        auto *v = new QLabel(value, this);
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Theme::setText(v, Tokens::Records::detailValue, Tokens::Forms::ink);
        body()->addWidget(l);
        body()->addWidget(v);
        // Adds to the normal spacing, so that a value stands closer to its own label than to the
        // next one.
        body()->addSpacing(4);
    }
}

// The form for boxed values, an icon or paired columns: the fields go into a grid that rearranges
// itself, and the look decides from which width.
DetailSection::DetailSection(const QString &title, const QList<QPair<QString, QString>> &rows, const Tokens::Accent &accent,
                             const Look &look, QWidget *parent)
    : SectionCard({title, {}, look.icon, accent}, parent)
{
    body()->setContentsMargins(20, 16, 20, 16);
    body()->setSpacing(10);
    auto *fields = new DetailFieldGrid(look.pairsFrom, this);
    fields->setObjectName(QStringLiteral("detailFields"));
    for (const auto &[label, value] : rows) {
        if (value.isEmpty())
            continue;
        m_labels.append(label);
        fields->add(detailItem(label, value, look.boxed, fields));
    }
    body()->addWidget(fields);
}

// Reuses the plain constructor with no rows, so only the heading and margins come from there.
// Without a parent the caller has to give the section one.
DetailSection *DetailSection::text(const QString &title, const QString &body, const Tokens::Accent &accent,
                                   QWidget *parent)
{
    auto *section = new DetailSection(title, {}, accent, parent);
    auto *box = new QLabel(body, section);
    box->setWordWrap(true);
    Theme::setStyleRole(box, QStringLiteral("recordTextBox"));
    Theme::setText(box, Tokens::Type::bodySmall, Tokens::Forms::label);
    section->body()->addWidget(box);
    return section;
}

RecordDetailsFrame::RecordDetailsFrame(const QString &title, MaterialIcon icon, QList<int> skeletonRows,
                                       QWidget *parent)
    : FormPageFrame(title, icon, parent)
{
    m_stack = new QStackedWidget;
    m_skeleton = new RecordSkeleton(std::move(skeletonRows), m_stack);
    // An empty area stands in until the first content, so showContent() can replace and delete
    // m_scroll without asking whether there is one.
    m_scroll = new QScrollArea(m_stack);
    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_scroll);
    setBody(m_stack);
}

void RecordDetailsFrame::showSkeleton()
{
    // A skeleton with a bar of its own stands in the header too.
    header()->setVisible(m_skeleton->ownBarHeight() <= 0);
    m_stack->setCurrentWidget(m_skeleton);
}

// The tile is built on the first call and takes its words then; later calls bring the same widget
// back to the front.
void RecordDetailsFrame::showLoadingTile(const QString &text)
{
    if (!m_loadingTile) {
        m_loadingTile = new QWidget(m_stack);
        m_loadingTile->setObjectName(QStringLiteral("recordLoadingView"));
        auto *v = new QVBoxLayout(m_loadingTile);
        v->setSpacing(Tokens::Space::m);
        // No bar while the tile shows, but always a way back: a load may wait long.
        auto *back = new QPushButton(QStringLiteral("Back"), m_loadingTile);
        back->setObjectName(QStringLiteral("loadingBack"));
        back->setProperty("kind", "text");
        back->setCursor(Qt::PointingHandCursor);
        back->setIcon(Icons::arrowBack.toIcon(accent().deep, 20));
        // Emits the same signal as the frame's other ways back, so the page handles leaving in one
        // place.
        connect(back, &QPushButton::clicked, this, &RecordDetailsFrame::backRequested);
        v->addWidget(back, 0, Qt::AlignLeft);
        v->addStretch(1);
        auto *tile = new QLabel(m_loadingTile);
        tile->setObjectName(QStringLiteral("recordLoadingTile"));
        tile->setFixedSize(88, 88);
        tile->setAlignment(Qt::AlignCenter);
        Theme::setStyleRole(tile, QStringLiteral("consentIconTile"));
        Theme::setRoleColors(tile, accent().strong);
        // Drawn at the screen's pixel ratio, which keeps the mark sharp on dense displays.
        tile->setPixmap(Icons::pixmap(MaterialIcon(0xe7fd), Qt::white, 44, devicePixelRatioF())); // person
        v->addWidget(tile, 0, Qt::AlignHCenter);
        auto *words = new QLabel(text, m_loadingTile);
        words->setObjectName(QStringLiteral("recordLoadingText"));
        words->setAlignment(Qt::AlignCenter);
        words->setWordWrap(true);
        Theme::setText(words, Tokens::Type::titleSmall, accent().deep);
        v->addWidget(words);
        auto *ring = new Spinner(36, m_loadingTile);
        ring->setColors(accent().strong, Qt::transparent);
        v->addWidget(ring, 0, Qt::AlignHCenter);
        v->addStretch(1);
        m_stack->addWidget(m_loadingTile);
    }
    // The whole page is the tile's: no bar until the record or its absence shows.
    header()->hide();
    m_stack->setCurrentWidget(m_loadingTile);
}

bool RecordDetailsFrame::isShowingLoadingTile() const
{
    return m_loadingTile && m_stack->currentWidget() == m_loadingTile;
}

bool RecordDetailsFrame::isShowingSkeleton() const
{
    return m_stack->currentWidget() == m_skeleton;
}

// The view is built once and kept in the stack, but its words are set on every call.
void RecordDetailsFrame::showNotFound(const QString &text)
{
    if (!m_notFound) {
        m_notFound = new QWidget(m_stack);
        m_notFound->setObjectName(QStringLiteral("recordNotFound"));
        auto *v = new QVBoxLayout(m_notFound);
        v->addStretch(1);
        auto *mark = new QLabel(m_notFound);
        mark->setObjectName(QStringLiteral("notFoundMark"));
        mark->setPixmap(Icons::pixmap(MaterialIcon(0xe000), Tokens::Forms::hint, 64, devicePixelRatioF())); // error
        mark->setAlignment(Qt::AlignCenter);
        v->addWidget(mark);
        auto *words = new QLabel(m_notFound);
        words->setObjectName(QStringLiteral("notFoundText"));
        words->setAlignment(Qt::AlignCenter);
        words->setWordWrap(true);
        Theme::setText(words, Tokens::Type::titleSmall, Tokens::Forms::hint);
        v->addWidget(words);
        v->addStretch(1);
        m_stack->addWidget(m_notFound);
    }
    m_notFound->findChild<QLabel *>(QStringLiteral("notFoundText"))->setText(text);
    // The skeleton or the loading tile may have hidden the header; without it this view would have
    // no way back.
    header()->show();
    m_stack->setCurrentWidget(m_notFound);
}

bool RecordDetailsFrame::isShowingNotFound() const
{
    return m_notFound && m_stack->currentWidget() == m_notFound;
}

// Has to be called before showContent(), which reads the arrangement while it builds the page.
void RecordDetailsFrame::setArrangement(const Arrangement &arrangement)
{
    m_arrangement = arrangement;
    m_skeleton->setSide(arrangement.sideFrom, arrangement.sideWidth);
}

// False as well before any content is shown, and for content without an arrangement, as there are
// no columns then.
bool RecordDetailsFrame::isSideBySide() const
{
    return m_columns && m_columns->isSideBySide();
}

// Takes over the widgets and puts them in the place of all earlier content, so it serves the first
// load and every reload alike. With an arrangement, the first widget is the one for the side
// column.
void RecordDetailsFrame::showContent(const QList<QWidget *> &widgets)
{
    const bool arranged = m_arrangement.sideFrom > 0;
    const ScrollingColumn page = ScrollingColumn::make(arranged ? m_arrangement.wideMaxWidth : 900);
    // The old columns are deleted with the old scrolling area further down; clearing the pointer
    // keeps it from outliving them.
    m_columns = nullptr;
    if (arranged) {
        m_columns = new DetailsColumns(widgets, m_arrangement, page.column);
        page.layout->addWidget(m_columns);
        // Nothing keeps a pointer to the watch, since the scrolling area is its parent.
        new WidthWatch(page.scroll, m_columns);
        // The new area is not in the stack yet and has no useful width, so the stack's
        // surroundings give the first arrangement. This avoids a stacked page that jumps into
        // columns.
        m_columns->follow(pageWidthOf(m_stack));
    } else {
        for (QWidget *w : widgets) {
            w->setParent(page.column);
            page.layout->addWidget(w);
        }
    }
    page.layout->addStretch(1);
    m_stack->removeWidget(m_scroll);
    // Goes at once, together with the cards shown before. A slot still running for one of those
    // cards must therefore not call this directly.
    delete m_scroll;
    m_scroll = page.scroll;
    m_content = page.scroll->widget();
    m_stack->addWidget(m_scroll);
    header()->show();
    m_stack->setCurrentWidget(m_scroll);
}

// Holds only the paths, not an image: each paint asks for the picture again.
RecordPhoto::RecordPhoto(QStringList paths, QString fallback, int size, const Tokens::Accent &accent, QWidget *parent)
    : QWidget(parent), m_paths(std::move(paths)), m_fallback(std::move(fallback)), m_accent(accent)
{
    setFixedSize(size, size);
    // A picture that arrives later shows through this repaint. Any change in the store triggers
    // it, not only one to this photo.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { update(); });
}

void RecordPhoto::setGreyFallback(bool grey)
{
    m_greyFallback = grey;
    update();
}

// The function gets the window's width and gives the side of the square. It takes effect at once
// if the photo is already inside a window, else when it is first shown.
void RecordPhoto::setSizeAt(std::function<int(int windowWidth)> sizeAt)
{
    m_sizeAt = std::move(sizeAt);
    follow();
}

void RecordPhoto::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    follow();
}

// Watches the window rather than the photo, whose fixed size does not change by itself when the
// window does.
bool RecordPhoto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

void RecordPhoto::follow()
{
    // A widget without a parent is its own window. Measuring against itself would be meaningless,
    // so it waits for showEvent(), which comes once it stands in a page.
    if (!m_sizeAt || window() == this)
        return;
    // The photo can end up in another window when it is given a new parent; the filter then moves
    // with it, so only the current window is followed.
    if (m_window != window()) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    const int side = m_sizeAt(m_window->width());
    // Setting a fixed size asks the layouts above for new work, so an unchanged side is left
    // alone.
    if (side != width() || side != height())
        setFixedSize(side, side);
}

bool RecordPhoto::showsGreyFallback() const
{
    return m_greyFallback && picture().isNull();
}

// Tries the record's own photo first and the stock picture only when that is null. When neither is
// ready the result is null and paintEvent() draws the icon.
QImage RecordPhoto::picture() const
{
    // The stock picture is public, the photo the account's own.
    QImage photo = RecordPhotos::photoOf(m_paths).image;
    if (photo.isNull() && !m_fallback.isEmpty())
        photo = RecordPhotos::readyPicture(ImageStore::Source::servicePicture(m_fallback));
    return photo;
}

void RecordPhoto::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    p.setClipPath(clip);
    const QImage photo = picture();
    // The picture is fetched once for the whole paint, so the fill, the image and the ring agree
    // with each other.
    const bool grey = m_greyFallback && photo.isNull();
    CardDelegate::Picture style;
    style.shape = CardDelegate::Picture::Shape::Clip;
    style.fallbackFill = grey ? QColor(0xEE, 0xEE, 0xEE) : m_accent.soft;
    style.fallbackIcon = MaterialIcon(0xe7fd); // person
    CardDelegate::paintPicture(&p, QRectF(rect()), photo, style);
    // The ring lies on the edge of the clip; with clipping still on, its outer half would be cut
    // away.
    p.setClipping(false);
    p.setPen(QPen(grey ? QColor(0xBD, 0xBD, 0xBD) : m_accent.light, grey ? 2 : 4));
    // The pen is centred on the ellipse: inset by 2, a ring 4 wide reaches exactly to the widget's
    // edge, and the grey one of 2 stays 1 inside it.
    p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
}

// The call runner takes its texts from m_setup, since the parameter has been moved from; m_setup
// must therefore be declared before m_calls. The setup's kind is used without a test and must be
// set.
RecordDetailsPage::RecordDetailsPage(RecordDetailsSetup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_calls(this, m_setup.load.texts)
{
    setObjectName(m_setup.screenName);
    const RecordDetails &details = m_setup.kind->details;
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_frame = new RecordDetailsFrame(details.title, MaterialIcon(details.icon), details.skeletonRows, this);
    m_frame->setAccent(m_setup.accent);
    if (details.sideFrom > 0)
        m_frame->setArrangement({details.sideFrom, details.sideWidth, details.wideMaxWidth});
    if (details.sweepMs > 0)
        m_frame->skeleton()->setSweep(details.sweepMs);
    // The header has not been laid out yet, so its height is taken from its size hint, or its
    // minimum if that is greater. The skeleton's bar can then stand in its place.
    if (details.skeletonBar)
        m_frame->skeleton()->setOwnBar(m_frame->header()->sizeHint().expandedTo(m_frame->header()->minimumSize()).height(),
                                       m_setup.accent.strong, m_setup.accent.bright);
    m_frame->skeleton()->setButtonBar(details.skeletonButton);
    if (details.bandActions) {
        PageHeader *header = m_frame->header();
        header->removeIcon();
        header->setBackText(QStringLiteral("Back"));
        header->setTitleCentred();
        m_bandDelete = new QPushButton(details.deleteButton);
        m_bandDelete->setObjectName(QStringLiteral("deleteRecord"));
        m_bandDelete->setCursor(Qt::PointingHandCursor);
        m_bandDelete->setIcon(Icons::icon(MaterialIcon(0xe872), Qt::white, 18)); // delete
        Theme::setStyleRole(m_bandDelete, QStringLiteral("promptFilled"));
        Theme::setRoleColors(m_bandDelete, Tokens::error, Tokens::error.darker(115));
        m_bandDelete->setMinimumSize(104, 36);
        // There is nothing to delete until a record has loaded; showBandRecord() brings the button
        // out.
        m_bandDelete->hide();
        connect(m_bandDelete, &QPushButton::clicked, this, [this] { showDeleteConfirmation(); });
        header->addTrailing(m_bandDelete);
    }
    v->addWidget(m_frame);
    connect(m_frame, &RecordDetailsFrame::backRequested, this,
            [this] { RecordSession::leave(this, m_setup.back, m_setup.business); });
    // Loading waits for the first showing, so building the page alone sends no request.
    connect(m_frame, &RecordDetailsFrame::firstShown, this, [this] { loadRecord(); });
}

// Serves the first load and each reload after an edit. Nothing waits for its result: everything it
// finds goes into the page's state or onto the screen.
QCoro::Task<> RecordDetailsPage::loadRecord()
{
    m_loading = true;
    // With a loading text, a reload leaves the present record on screen, and the tile is only for
    // a page that has none. Without one, the skeleton covers every load.
    if (m_setup.loadingText.isEmpty())
        m_frame->showSkeleton();
    else if (!m_record)
        m_frame->showLoadingTile(m_setup.loadingText);
    const RecordSession::Fetched fetched =
        co_await RecordSession::fetch(m_calls, this, *m_setup.kind, m_setup.load, m_setup.id);
    // Ends before any member is touched, m_loading included.
    if (fetched.dropped)
        co_return;
    m_loading = false;
    if (fetched.record) {
        m_record = fetched.record;
        // Listeners hear of the record before its cards are built, and also when the page is not
        // in front and the cards are left undrawn.
        emit loaded(*m_record);
        if (Navigator::isShown(this))
            showRecord();
        co_return;
    }
    // A reload that finds the record gone while it is being deleted (or
    // after) is the delete's own doing: the delete's answer decides.
    if (m_deleting)
        co_return;
    // Two ways to end without a record. With a notFound text the page stays, falling back on the
    // record it had or showing the message; without one it goes to loadFailed, and then only if it
    // is still the shown page.
    if (!m_setup.notFound.isEmpty()) {
        // The message said why; the page stays, with what it had.
        if (m_record)
            showRecord();
        else {
            if (!m_setup.notFoundTitle.isEmpty())
                m_frame->header()->setTitle(m_setup.notFoundTitle);
            if (m_bandDelete)
                m_bandDelete->hide();
            m_frame->showNotFound(m_setup.notFound);
        }
        co_return;
    }
    if (Navigator::isShown(this))
        RecordSession::leave(this, m_setup.loadFailed, m_setup.business);
}

// Builds the layout with delete in the header and all sections in one card. It needs m_record set,
// and m_bandDelete, which exists because the constructor tests the same bandActions flag.
void RecordDetailsPage::showBandRecord()
{
    const RecordKind &kind = *m_setup.kind;
    const RecordDetails &details = kind.details;
    const QJsonObject &r = *m_record;
    m_bandDelete->show();
    auto *profile = new SectionCard;
    profile->setObjectName(QStringLiteral("profileCard"));
    profile->body()->setContentsMargins(24, 24, 24, 24);
    // The photo grows with the window: 100 under 350, 120 under 400, 140 under 500, then 150.
    const auto sideAt = [](int w) { return w < 350 ? 100 : w < 400 ? 120 : w < 500 ? 140 : 150; };
    const QStringList photo = kind.photo ? kind.photo->pathsOf(r) : QStringList();
    const QString fallback = kind.photo && kind.photo->fallback ? kind.photo->fallback(r) : QString();
    // The new picture has no window yet, so the first size comes from the page's window; after
    // that the photo follows by itself.
    auto *picture = new RecordPhoto(photo, fallback, sideAt(window()->width()), m_setup.accent);
    picture->setObjectName(QStringLiteral("recordPhoto"));
    picture->setSizeAt(sideAt);
    picture->setGreyFallback(details.photoFallbackGrey);
    auto *words = new QWidget;
    auto *column = new QVBoxLayout(words);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The missing title is used when the record has no text under the title key; a title that is
    // present but empty stays empty.
    auto *title = new QLabel(JsonRead::textForm(r.value(kind.titleKey)).value_or(kind.missingTitle), words);
    title->setObjectName(QStringLiteral("recordTitle"));
    title->setWordWrap(true);
    Theme::setText(title, Tokens::Type::display, m_setup.accent.deep);
    column->addWidget(title);
    // Only the first profile row is used in this layout, as the pill under the name.
    if (!details.profile.isEmpty()) {
        auto *label = new QLabel(details.profile.first().textOf(r), words);
        label->setObjectName(QStringLiteral("profilePill"));
        // The kind may choose the pill's two colours from the record itself; otherwise the
        // accent's soft and deep shades serve.
        const auto [fill, ink] = details.profileLabel ? details.profileLabel(r) : QPair<QColor, QColor>{m_setup.accent.soft, m_setup.accent.deep};
        Theme::setStyleRole(label, QStringLiteral("softPill"));
        Theme::setRoleColors(label, fill, {}, {}, ink);
        Theme::setText(label, Tokens::Records::headline, ink);
        column->addWidget(label);
    }
    profile->body()->addWidget(new ProfileHead(picture, words, details.nameBesideFrom, profile));

    // The sections in one card: a short bar of the accent before each
    // heading, a rule under it, the items two abreast where there is room.
    auto *info = new SectionCard;
    info->setObjectName(QStringLiteral("informationCard"));
    info->body()->setContentsMargins(24, 20, 24, 24);
    info->body()->setSpacing(14);
    for (const RecordDetailSection &section : details.sections) {
        auto *heading = new QWidget(info);
        heading->setObjectName(QStringLiteral("sectionHeading"));
        auto *line = new QHBoxLayout(heading);
        line->setContentsMargins(0, 8, 0, 0);
        line->setSpacing(10);
        QWidget *bar = colorBlock(m_setup.accent.strong, heading);
        bar->setObjectName(QStringLiteral("sectionBar"));
        bar->setFixedSize(4, 22);
        auto *words = new QLabel(section.title, heading);
        // On a phone's width the heading takes a second line rather than widen the page.
        words->setWordWrap(true);
        Theme::setText(words, Tokens::Type::titleSmall, m_setup.accent.deep);
        line->addWidget(bar);
        line->addWidget(words, 1);
        info->body()->addWidget(heading);
        QWidget *rule = colorBlock(Tokens::Forms::cardBorder, info);
        rule->setFixedHeight(1);
        info->body()->addWidget(rule);
        // Here zero means the usual 600, unlike in the separate cards of showRecord(), where it
        // means no pairs and no boxes.
        auto *fields = new DetailFieldGrid(details.pairsFrom > 0 ? details.pairsFrom : 600, info);
        fields->setObjectName(QStringLiteral("detailFields"));
        for (const RecordDetailRow &row : section.rows) {
            const QString text = row.textOf(r);
            // Every row is kept, with the missing value in place of an empty one, so each record
            // of a kind shows the same fields.
            fields->add(detailItem(row.label, text.isEmpty() ? details.missingValue : text, true, fields));
        }
        info->body()->addWidget(fields);
    }
    // The profile comes first because the frame puts the first widget into the side column.
    QList<QWidget *> widgets{profile, info};
    if (!m_setup.edits.isEmpty()) {
        auto *edit = new QPushButton(details.editButton);
        edit->setObjectName("editRecord");
        edit->setProperty("kind", "primary");
        edit->setMinimumHeight(48);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setIcon(Icons::icon(MaterialIcon(0xe3c9), Tokens::white, 18)); // edit
        connect(edit, &QPushButton::clicked, this, &RecordDetailsPage::openEdit);
        widgets.append(edit);
    }
    m_frame->showContent(widgets);
}

// Builds all cards anew from m_record, which must be set. Nothing is carried over from earlier
// cards, so a reload cannot leave old values behind.
void RecordDetailsPage::showRecord()
{
    const RecordKind &kind = *m_setup.kind;
    const RecordDetails &details = kind.details;
    // Both settings are needed for the other layout; bandActions alone still gets the cards below,
    // with a delete button in the profile card.
    if (details.bandActions && details.sectionsInOneCard) {
        showBandRecord();
        return;
    }
    const QJsonObject &r = *m_record;
    auto *profile = new SectionCard;
    profile->setObjectName(QStringLiteral("profileCard"));
    QVBoxLayout *p = profile->body();
    p->setContentsMargins(20, 24, 20, 20);
    p->setSpacing(8);
    // A kind without photos gives an empty list and no fallback, and the photo widget then shows
    // its icon.
    const QStringList photo = kind.photo ? kind.photo->pathsOf(r) : QStringList();
    const QString fallback = kind.photo && kind.photo->fallback ? kind.photo->fallback(r) : QString();
    p->addWidget(new RecordPhoto(photo, fallback, details.photoSize, m_setup.accent, profile), 0, Qt::AlignHCenter);
    // Absent gives the missing title; an empty title stays empty, unless the details name one for both.
    QString titleText = JsonRead::textForm(r.value(kind.titleKey)).value_or(kind.missingTitle);
    if (titleText.isEmpty() && !details.titleWhenEmpty.isEmpty())
        titleText = details.titleWhenEmpty;
    auto *title = new QLabel(titleText, profile);
    title->setObjectName("recordTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    Theme::setText(title, Tokens::Type::display, m_setup.accent.deep);
    p->addWidget(title);
    for (int i = 0; i < details.profile.size(); ++i) {
        const QString text = details.profile[i].textOf(r);
        // An empty row is skipped but keeps its index, so when the first is empty the second does
        // not become the headline.
        if (text.isEmpty())
            continue;
        auto *line = new QLabel(text, profile);
        line->setAlignment(Qt::AlignCenter);
        if (i == 0 && details.profilePill) {
            // The headline on a pill of the accent's wash.
            line->setObjectName(QStringLiteral("profilePill"));
            Theme::setStyleRole(line, QStringLiteral("softPill"));
            Theme::setRoleColors(line, m_setup.accent.soft, {}, {}, m_setup.accent.deep);
            Theme::setText(line, Tokens::Records::headline, m_setup.accent.deep);
            p->addWidget(line, 0, Qt::AlignHCenter);
            continue;
        }
        // The first line is the record's headline (its plan, its course).
        if (i == 0)
            Theme::setText(line, Tokens::Records::headline, m_setup.accent.strong);
        else
            Theme::setText(line, Tokens::Type::caption, Tokens::Forms::secondary);
        p->addWidget(line);
    }
    auto *remove = new QPushButton(details.deleteButton, profile);
    remove->setObjectName("deleteRecord");
    remove->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(remove, QStringLiteral("dangerOutline"));
    connect(remove, &QPushButton::clicked, this, [this] { showDeleteConfirmation(); });
    // Across the card under a rule, each with its mark; else centred, as wide as their words.
    const bool wide = details.profilePill;
    // An empty alignment lets a button fill the card's width; centring would hold it at its own
    // size.
    const Qt::Alignment across = wide ? Qt::Alignment() : Qt::AlignHCenter;
    if (wide) {
        p->addSpacing(4);
        QWidget *rule = colorBlock(Tokens::Forms::cardBorder, profile);
        rule->setObjectName(QStringLiteral("profileRule"));
        rule->setFixedHeight(1);
        p->addWidget(rule);
    }
    if (wide || details.deleteMark)
        remove->setIcon(Icons::icon(MaterialIcon(0xe872), Tokens::error, 18)); // delete
    p->addSpacing(6);
    if (!m_setup.edits.isEmpty()) {
        // Editing opens the kind's edit form; the details load again after it.
        auto *edit = new QPushButton(details.editButton, profile);
        edit->setObjectName("editRecord");
        edit->setProperty("kind", "primary");
        edit->setCursor(Qt::PointingHandCursor);
        if (wide)
            edit->setIcon(Icons::icon(MaterialIcon(0xe3c9), Tokens::white, 18)); // edit
        connect(edit, &QPushButton::clicked, this, &RecordDetailsPage::openEdit);
        p->addWidget(edit, 0, across);
    }
    p->addWidget(remove, 0, across);

    QList<QWidget *> widgets{profile};
    const DetailSection::Look look{{}, details.pairsFrom > 0, details.pairsFrom};
    for (const RecordDetailSection &section : details.sections) {
        // A text section uses its first row only and ignores that row's label. Without text the
        // whole card is left out.
        if (section.asText) {
            const QString text = section.rows.isEmpty() ? QString() : section.rows.first().textOf(r);
            if (!text.isEmpty())
                widgets.append(DetailSection::text(section.title, text, m_setup.accent));
            continue;
        }
        QList<QPair<QString, QString>> rows;
        for (const RecordDetailRow &row : section.rows) {
            const QString text = row.textOf(r);
            // If the kind's missing value is empty too, DetailSection drops the row.
            rows.append({row.label, text.isEmpty() ? details.missingValue : text});
        }
        // An icon alone is enough for the richer constructor; without pairs its fields are then
        // unboxed and in one column.
        if (look.boxed || section.icon) {
            DetailSection::Look own = look;
            own.icon = MaterialIcon(section.icon);
            widgets.append(new DetailSection(section.title, rows, m_setup.accent, own));
        } else {
            widgets.append(new DetailSection(section.title, rows, m_setup.accent));
        }
    }
    m_frame->showContent(widgets);
}

// The dialog runs the deletion itself through the callback and learns from its result whether the
// record went. Without a loaded record the words are made from an empty object.
DeleteConfirmation *RecordDetailsPage::showDeleteConfirmation()
{
    QPointer<RecordDetailsPage> self(this);
    return DeleteConfirmation::open(this, RecordDeletion::wordsFor(*m_setup.kind, m_record.value_or(QJsonObject())),
                                    [self]() -> QCoro::Task<bool> {
        // The dialog may outlive the page, so the guarded pointer is tested when the question is
        // answered, not when it is asked.
        if (!self)
            co_return false;
        co_return co_await self->deleteRecord();
    });
}

// Resolves to true only when the record was deleted. A second call while one is running ends at
// once with false and sends nothing.
QCoro::Task<bool> RecordDetailsPage::deleteRecord()
{
    const QString slot = QStringLiteral("delete");
    if (m_calls.isBusy(slot))
        co_return false;
    RecordInput in;
    in.id = m_setup.id;
    // The id is enough to go on; the stored fields are added only when the record has loaded.
    if (m_record)
        in.stored = *m_record;
    // Set before the first wait, so that a reload answered meanwhile does not replace the page
    // with its message of absence.
    m_deleting = true;
    QPointer<RecordDetailsPage> self(this);
    // Dismissed or OK: the deleted record's page is never shown again.
    const auto leave = [self] {
        if (self)
            RecordSession::leave(self, self->m_setup.afterDelete, self->m_setup.business);
    };
    SoftDelete::Hooks hooks;
    hooks.noted = leave;
    // A delete whose answer was lost: the record read again says whether it went.
    hooks.stillThere = [self]() -> QCoro::Task<std::optional<bool>> {
        if (!self)
            co_return std::nullopt;
        // A short look: the delete's own wait has passed, and the question
        // stays on "Deleting..." until this one ends.
        RecordCall look = self->m_setup.load;
        // Only ever shortens the wait: a load allowed 30000 ms gets 5000 here, one allowed 3000
        // keeps its 3000. The change is made on a copy, so later loads keep their own limit.
        look.shape.timeoutMs = qMin<qint64>(look.shape.timeoutMs, kLookAgainMs);
        // Fetches directly instead of through loadRecord(), so this look neither redraws the page
        // nor replaces m_record.
        const RecordSession::Fetched fetched = co_await RecordSession::fetch(
            self->m_calls, self, *self->m_setup.kind, look, self->m_setup.id, true);
        if (fetched.dropped)
            co_return std::nullopt;
        // Three answers are possible: a record means it is still there, a refusal is taken to mean
        // it has gone, and anything else leaves the question open.
        if (fetched.record)
            co_return true;
        if (fetched.refused)
            co_return false;
        co_return std::nullopt;
    };
    const QString noun = m_setup.kind->noun.isEmpty() ? QStringLiteral("record") : m_setup.kind->noun;
    hooks.stillThereText = QStringLiteral("This %1 is still there: the delete may not have gone through. Try again.").arg(noun);
    const bool deleted = co_await RecordDeletion::perform(this, m_calls, *m_setup.kind, m_setup.remove, in, std::move(hooks));
    // Only a failed delete clears the flag. After a successful one it stays set, so a late reload
    // still cannot bring up the message of absence.
    if (self && !deleted)
        m_deleting = false;
    co_return deleted;
}

namespace RecordDeletion {

// Carries a kind's settings over into the dialogs' words. Nothing here depends on one record;
// wordsFor() adds that.
SoftDeleteWords words(const RecordDetails &details)
{
    SoftDeleteWords w;
    w.confirmTitle = details.confirmTitle;
    w.confirmLines = {details.confirmText};
    w.confirmNote = details.confirmNote;
    w.doneTitle = details.deletedTitle;
    // With an answer key the first line is a placeholder for the server's own words, and
    // deletedText serves as the fallback set further down; without a key deletedText is the line
    // itself.
    w.note.lines = {{details.deletedAnswerKey.isEmpty() ? details.deletedText : QStringLiteral("%answer")},
                    {details.deletedNote, {}, false, true, {}, false, false, details.deletedNoteMark}};
    w.confirmNoteMark = details.confirmNoteMark;
    w.confirmNoteColor = details.confirmNoteColor;
    w.confirmNoteBare = details.confirmNoteBare;
    // Zero stands for no icon and leaves the default in place.
    if (details.confirmIcon)
        w.confirmTitleIcon = {MaterialIcon(details.confirmIcon), details.confirmIconColor};
    w.note.answerKey = details.deletedAnswerKey;
    w.note.dateLine = details.deletedDateLine;
    w.note.dateText = details.deletedDateText;
    w.note.fromAnswer = details.deletedFromAnswer;
    w.nameLine = details.confirmNamesRecord;
    w.retryInPlace = details.deleteRetriesInPlace;
    w.note.answerFallback = details.deletedText;
    w.doneButton = details.deletedOk;
    // A kind's own list replaces both standard lines entirely rather than adding to them.
    if (!details.deletedLines.isEmpty()) {
        w.note.lines.clear();
        for (const RecordDetails::NoteLine &line : details.deletedLines)
            w.note.lines.append({line.text, line.withDate, false, line.boxed, line.color, line.semiBold, line.ruleAbove, line.mark,
                                 line.restStrong, line.tinted});
    }
    // The icon goes either on a disc or beside the title, never both; without one neither is set.
    if (details.deletedIcon && details.deletedIconOnDisc)
        w.doneBadge = {MaterialIcon(details.deletedIcon), details.deletedIconColor};
    else if (details.deletedIcon)
        w.doneTitleIcon = {MaterialIcon(details.deletedIcon), details.deletedIconColor};
    w.deletingRing = details.deletingRing;
    w.cancelWhileRunning = details.cancelWhileDeleting;
    w.doneButtonWide = details.deletedOkWide;
    w.doneCentred = details.deletedCentred;
    w.veil = details.deleteVeil;
    w.dialogsStay = details.dialogsStay;
    w.noteStays = details.deletedStays;
    w.doneButtonColor = details.deletedOkColor;
    w.confirmWidthShare = details.confirmWidthShare;
    w.doneWidthShare = details.deletedWidthShare;
    w.cancelOutlined = details.confirmCancelOutlined;
    w.doneButtonHeight = details.deletedOkHeight;
    w.panel = details.deletePanel;
    w.confirmRadius = details.confirmRadius;
    w.doneRadius = details.deletedRadius;
    return w;
}

SoftDeleteWords wordsFor(const RecordKind &kind, const QJsonObject &record)
{
    SoftDeleteWords w = words(kind.details);
    // A kind without a title key leaves the name keys as they were.
    if (!kind.titleKey.isEmpty())
        w.nameKeys = {kind.titleKey};
    return w.forRecord(record);
}

// A shorter way in for callers that only want to hear of the deletion. With no stillThere hook the
// other overload has readAgain false.
QCoro::Task<bool> perform(QWidget *page, CallRunner &calls, const RecordKind &kind, const RecordCall &remove, RecordInput in,
                          std::function<void()> noted)
{
    SoftDelete::Hooks hooks;
    hooks.noted = std::move(noted);
    return perform(page, calls, kind, remove, std::move(in), std::move(hooks));
}

QCoro::Task<bool> perform(QWidget *page, CallRunner &calls, const RecordKind &kind, const RecordCall &remove, RecordInput in,
                          SoftDelete::Hooks hooks, QString slot)
{
    // Made at once, while the page and its runner are there.
    const bool readAgain = bool(hooks.stillThere);
    // Only the input and the slot are copied. The runner, the kind and the call are held by
    // reference and the page by pointer, so they all have to outlive the deletion.
    const SoftDelete::Run run = [&calls, page, &kind, &remove, in, slot, readAgain] {
        // The path and the id together name the request, so deletes of two records over the same
        // path differ: id 42 ends in ":42". A missing id counts as 0.
        const QString named = remove.shape.path + QLatin1Char(':') + QString::number(in.id.value_or(0));
        return SoftDelete::sendOnce(
            page, named,
            [&calls, page, &kind, &remove, in, slot](bool showErrors) {
                return RecordSession::run(calls, page, kind, remove, in, slot, {}, showErrors);
            },
            [&calls](const Failure &failure) { calls.show(failure); }, false, readAgain);
    };
    // Waiting here instead of returning the inner task keeps this coroutine's own copies of the
    // input and hooks alive until the deletion ends.
    co_return co_await SoftDelete::perform(page, wordsFor(kind, in.stored), in.stored, run, hooks);
}

} // namespace RecordDeletion

// Does nothing when the kind has no edit form or the page stands in no navigator.
void RecordDetailsPage::openEdit()
{
    if (m_setup.edits.isEmpty() || !Navigator::of(this))
        return;
    ScreenContext context = ScreenContext::current(m_setup.business);
    context.args.insert(QStringLiteral("id"), m_setup.id);
    // Opening can fail; then there is no page to watch and the details stay as they are.
    QWidget *page = ScreenCatalogue::open(this, m_setup.edits, context);
    if (!page)
        return;
    QPointer<RecordDetailsPage> self(this);
    // The end of the edit page is the signal to load again. It does not tell a saved edit from an
    // abandoned one, so the record is read anew in both cases.
    connect(page, &QObject::destroyed, this, [self] {
        if (self)
            self->loadRecord();
    });
}

#include "moc_record_details.cpp"
