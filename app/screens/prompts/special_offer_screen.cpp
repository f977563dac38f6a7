/*
 * Loads the special offers and shows them as a scrolling list of painted cards, with loading,
 * error and empty pages beside it. The first show starts a load; its result goes into the model,
 * and render() then picks the page from the model and the load flags. The delegate works out a
 * card's geometry in one place and uses it for row height, painting and clicks, so the three
 * agree. Clicks come back to the screen as signals that copy the code or open the picture.
 */
#include "special_offer_screen.h"
#include "ui/picture_reading.h"

#include "core/clock.h"
#include "ui/prompts/prompt_widgets.h"
#include "ui/theme.h"
#include "services/auth_service.h"
#include "ui/prompts/special_offer_image.h"
#include "ui/navigator.h"
#include "ui/pull_to_refresh.h"
#include "ui/snack_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Padding between a card's edge and its content, on all four sides.
constexpr int kPad = 20;
constexpr int kImageHeight = 190;
constexpr int kChipHeight = 48;

QFont titleFont() { return Glass::font(20, QFont::ExtraBold); }
QFont descriptionFont() { return Glass::font(14.5); }
QFont badgeFont() { return Glass::font(13, QFont::Bold); }
QFont validityFont() { return Glass::font(12.5, QFont::DemiBold); }
QFont countFont() { return Glass::font(14, QFont::DemiBold); }

// Height reserved for wrapped text at this width. The bounding height is stretched by `lineFactor`
// and cut to whole pixels: 40 pixels at 1.25 reserve 50. Empty text still takes one unstretched
// line. Pass the same font that paint() uses, or text and space no longer match.
int textHeight(const QFont &font, const QString &text, int width, qreal lineFactor)
{
    if (text.isEmpty())
        return QFontMetrics(font).height();
    const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
    return int(r.height() * lineFactor);
}

// Side margins: content at most 720 wide, centred; else 16.
int sideMargin(int width) { return width > 752 ? (width - 720) / 2 : 16; }
} // namespace

// ---------------------------------------------------------------------------

void SpecialOfferModel::setOffers(QList<SpecialOffer> offers)
{
    // The reset brackets the swap because both the number of rows and their contents may change;
    // the view drops its old indexes and measures the rows again.
    beginResetModel();
    m_offers = std::move(offers);
    endResetModel();
}

// The list is flat, so a valid parent has no rows. One row is added for the count line at the top,
// but not for an empty list: 3 offers give 4 rows, 0 offers give 0.
int SpecialOfferModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_offers.isEmpty() ? 0 : int(m_offers.size()) + 1;
}

QVariant SpecialOfferModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Row 0 is the count line, so an offer's index is its row less one: row 3 is offer 2. The
    // count line reports -1, which must not be used to index the offers.
    const bool countLine = index.row() == 0;
    switch (role) {
    case IsCountLineRole:
        return countLine;
    case OfferIndexRole:
        return countLine ? -1 : index.row() - 1;
    case Qt::DisplayRole:
        return countLine ? SpecialOfferModel::countLine(m_offers.size()) : m_offers[index.row() - 1].title;
    default:
        return {};
    }
}

QString SpecialOfferModel::countLine(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 offer available for you") : QStringLiteral("%1 offers available for you").arg(count);
}

// ---------------------------------------------------------------------------

namespace {
// Glass panel: soft shadow, white 88% to 58%, near-white border.
CardDelegate::Look offerLook()
{
    CardDelegate::Look look;
    look.radius = 24;
    look.spread = 0;
    look.shadowDy = 6;
    look.shadowColor = Tokens::alpha(Tokens::black, 12);
    // Alpha runs to 255 here: 224 is about 88% and 148 about 58%.
    look.fill = Tokens::alpha(Tokens::white, 224);
    look.fillEnd = Tokens::alpha(Tokens::white, 148);
    look.border = Tokens::alpha(Tokens::white, 235);
    look.borderWidth = 1.2;
    return look;
}
} // namespace

// Sets up the timer that drives the entrance animation. It ticks about every 16 ms, and is started
// by entrance() when a card is painted for the first time.
SpecialOfferDelegate::SpecialOfferDelegate(QListView *view)
    : CardDelegate(offerLook(), view)
    , m_view(view)
{
    m_frames.setInterval(16);
    connect(&m_frames, &QTimer::timeout, this, [this] {
        // The repaint is requested before the check below, so the tick that stops the timer still
        // paints the cards in their final place.
        m_view->viewport()->update();
        bool running = false;
        for (auto it = m_started.cbegin(); it != m_started.cend(); ++it)
            running |= it.value().elapsed() < Timing::scaled(entranceMs(it.key()));
        if (!running)
            m_frames.stop();
    });
}

// Returns how far the card has come in, from 0 to 1. The clock starts at the card's first
// painting, so a card further down begins when it is scrolled into view. Later repaints find the
// position in m_started and continue from its clock.
qreal SpecialOfferDelegate::entrance(int position) const
{
    auto it = m_started.find(position);
    if (it == m_started.end()) {
        it = m_started.insert(position, QElapsedTimer());
        it->start();
        // The cast is needed because painting is const while starting the timer is not. Starting
        // it when it already runs merely restarts the current interval.
        const_cast<QTimer &>(m_frames).start();
    }
    // At least 1, so that a duration scaled down to 0 does not divide by zero below.
    const int duration = qMax(1, Timing::scaled(entranceMs(position)));
    const qreal t = qMin<qreal>(1.0, qreal(it->elapsed()) / duration);
    // Fast at first, then slowing: halfway through the time the value is already 1 - 0.5³ = 0.875.
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

// The one source of a card's geometry, called by sizeHint(), paint() and editorEvent(). Parts are
// stacked from the top with a running `y`, and a part the offer lacks keeps a null rectangle,
// which the callers test before drawing or clicking. A new part has to be added here first so that
// the row grows with it.
SpecialOfferDelegate::Layout SpecialOfferDelegate::layoutFor(const QRect &rowRect, const SpecialOffer &offer, int) const
{
    Layout l;
    const int margin = sideMargin(m_view->viewport()->width());
    // The bottom edge is provisional; it is set from the content at the end. The 16 taken off is
    // the gap below the card.
    l.card = QRectF(rowRect.left() + margin, rowRect.top(), rowRect.width() - 2 * margin, rowRect.height() - 16);
    const QRectF inner = l.card.adjusted(kPad, kPad, -kPad, -kPad);
    qreal y = inner.top();
    const QString validity = offer.validityLabel();
    if (!offer.discountText.isEmpty() || !validity.isEmpty()) {
        const qreal h = 30;
        l.header = QRectF(inner.left(), y, inner.width(), h);
        // The header is shared between the badge, one empty part and the validity. With both texts
        // present a width of 300 gives 3 parts of 100; with one text, 2 parts of 150. A text takes
        // its natural width up to that share.
        const int parts = (offer.discountText.isEmpty() ? 0 : 1) + 1 + (validity.isEmpty() ? 0 : 1);
        const qreal share = inner.width() / parts;
        if (!offer.discountText.isEmpty()) {
            // 46 covers the 32 to the left and 12 to the right of the text that paint() sets for
            // this chip, plus 2 spare. Change them together.
            const qreal natural = QFontMetrics(badgeFont()).horizontalAdvance(offer.discountText) + 46;
            l.badge = QRectF(inner.left(), y, qMin(share, natural), h);
        }
        if (!validity.isEmpty()) {
            // 22 covers the 20 that paint() leaves for the clock icon, plus 2 spare.
            const qreal natural = QFontMetrics(validityFont()).horizontalAdvance(validity) + 22;
            const qreal w = qMin(share, natural);
            l.validity = QRectF(inner.right() - w, y, w, h);
        }
        y += h + 16;
    }
    const int w = int(inner.width());
    const int th = textHeight(titleFont(), offer.title, w, 1.25);
    l.title = QRectF(inner.left(), y, inner.width(), th);
    y += th;
    if (!offer.description.isEmpty()) {
        y += 8;
        const int dh = textHeight(descriptionFont(), offer.description, w, 1.5);
        l.description = QRectF(inner.left(), y, inner.width(), dh);
        y += dh;
    }
    // The picture takes the place of the code: an offer that has both shows no chip and no copy
    // button.
    if (offer.hasImage()) {
        y += 16;
        l.image = QRectF(inner.left(), y, inner.width(), kImageHeight);
        y += kImageHeight;
    } else if (!offer.offerCode.isEmpty()) {
        y += 16;
        l.chip = QRectF(inner.left(), y, inner.width(), kChipHeight);
        // The button is 90 wide and 36 high, set 6 in from the chip's top, right and bottom edges.
        l.copyButton = QRectF(l.chip.right() - 96, l.chip.top() + 6, 90, kChipHeight - 12);
        y += kChipHeight;
    }
    // Replaces the provisional bottom, so the card's height depends on its content and width and
    // not on the height of the row passed in. sizeHint() relies on this.
    l.card.setBottom(y + kPad);
    return l;
}

QSize SpecialOfferDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int width = m_view->viewport()->width();
    // 18 above the text and 14 below; paint() takes the same 32 off the row's height.
    if (index.data(SpecialOfferModel::IsCountLineRole).toBool())
        return QSize(width, 18 + QFontMetrics(countFont()).height() + 14);
    const auto *model = static_cast<const SpecialOfferModel *>(index.model());
    const SpecialOffer &offer = model->offers()[index.data(SpecialOfferModel::OfferIndexRole).toInt()];
    // The height given is just a large placeholder; the layout sets the card's real bottom.
    const Layout l = layoutFor(QRect(0, 0, width, 100000), offer, 0);
    // The card plus its 16 gap, and 32 more under the last row as room at the end of the list. A
    // card 200 high needs a row of 216, or 248 when it is last.
    return QSize(width, int(l.card.height()) + 16 + (index.row() == model->rowCount() - 1 ? 32 : 0));
}

// Draws either the count line or one card. Both ways out restore the painter, since the opacity
// and shift set for a card would otherwise carry over to the next row.
void SpecialOfferDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    const QRect row = option.rect;
    if (index.data(SpecialOfferModel::IsCountLineRole).toBool()) {
        p->setFont(countFont());
        p->setPen(Tokens::Prompts::offerText);
        const int margin = sideMargin(m_view->viewport()->width());
        p->drawText(QRect(row.left() + margin, row.top() + 18, row.width() - 2 * margin, row.height() - 32), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data().toString());
        p->restore();
        return;
    }
    const int position = index.data(SpecialOfferModel::OfferIndexRole).toInt();
    const auto *model = static_cast<const SpecialOfferModel *>(index.model());
    const SpecialOffer &offer = model->offers()[position];
    const qreal value = entrance(position);
    // The card fades in while rising 24 pixels: at 0.5 it is half opaque and 12 pixels low, at 1
    // it is in place. This must come before the drawing, so that the whole card moves as one.
    p->setOpacity(value);
    p->translate(0, (1 - value) * 24);
    const Layout l = layoutFor(row, offer, position);

    paintCard(p, l.card, option);

    if (!l.badge.isNull()) {
        CardDelegate::Chip chip;
        chip.fill = Tokens::Glass::ink;
        chip.fillEnd = Tokens::Prompts::offerDeep;
        // Half of the header's height of 30, which gives round ends.
        chip.radius = 15;
        chip.textColor = Tokens::white;
        chip.font = badgeFont();
        chip.icon = PromptIcons::localOffer;
        chip.iconColor = Tokens::white;
        chip.iconSize = 16;
        chip.textLeft = 32;
        chip.textRight = 12;
        paintChip(p, l.badge, offer.discountText, chip);
    }
    if (!l.validity.isNull()) {
        const QColor &c = Tokens::Glass::grey;
        Icons::accessTime.paint(*p, QRectF(l.validity.left(), l.validity.top(), 18, l.validity.height()), c, 15);
        p->setPen(c);
        p->setFont(validityFont());
        const QRectF textRect = l.validity.adjusted(20, 0, 0, 0);
        // The layout may have cut the width to its share, so a long label ends in an ellipsis
        // instead of running out of its space.
        p->drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, QFontMetrics(validityFont()).elidedText(offer.validityLabel(), Qt::ElideRight, int(textRect.width())));
    }
    p->setPen(Tokens::Glass::ink);
    p->setFont(titleFont());
    p->drawText(l.title, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, offer.title);
    if (!l.description.isNull()) {
        p->setPen(Tokens::Prompts::offerText);
        p->setFont(descriptionFont());
        p->drawText(l.description, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, offer.description);
    }
    if (!l.image.isNull()) {
        static QHash<QByteArray, QImage> decoded; // bytes to picture, small and per run
        // Looking up by the picture's bytes means the repeated repaints of an entrance do not
        // decode it again, and offers with equal bytes share one picture.
        auto it = decoded.find(*offer.image);
        if (it == decoded.end())
            it = decoded.insert(*offer.image, PictureReading::fromBytes(*offer.image));
        SpecialOfferImage::paintTile(*p, l.image, *it);
    }
    if (!l.chip.isNull()) {
        QPainterPath chip;
        // Drawn 0.6 in, half the pen's width, so the outline stays inside the chip.
        chip.addRoundedRect(l.chip.adjusted(0.6, 0.6, -0.6, -0.6), 14, 14);
        p->fillPath(chip, Tokens::alpha(Tokens::white, 178));
        p->setPen(QPen(Tokens::Prompts::mint, 1.2));
        p->drawPath(chip);
        PromptIcons::ticket.paint(*p, QRectF(l.chip.left() + 14, l.chip.top(), 20, l.chip.height()), Tokens::Prompts::mint, 20);
        p->setPen(Tokens::Glass::ink);
        const QFont codeFont = Glass::font(16, QFont::ExtraBold, 1.6);
        p->setFont(codeFont);
        // The code starts 44 in, after the ticket icon, and stops 6 before the copy button;
        // together these are the 50 taken off the width.
        const QRectF codeRect(l.chip.left() + 44, l.chip.top(), l.copyButton.left() - l.chip.left() - 50, l.chip.height());
        p->drawText(codeRect, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(codeFont).elidedText(offer.offerCode, Qt::ElideRight, int(codeRect.width())));
        // The style option tells whether the mouse is over the row, not where in it, so the cursor
        // is also tested against the button's area in viewport coordinates.
        const bool hover = option.state & QStyle::State_MouseOver
            && l.copyButton.contains(m_view->viewport()->mapFromGlobal(QCursor::pos()));
        if (hover) {
            QPainterPath b;
            b.addRoundedRect(l.copyButton, 10, 10);
            p->fillPath(b, Glass::withAlpha(Tokens::Prompts::mint, 0.12));
        }
        Icons::contentCopy.paint(*p, QRectF(l.copyButton.left() + 10, l.copyButton.top(), 18, l.copyButton.height()), Tokens::Glass::ink, 16);
        p->setFont(Glass::font(14, QFont::Bold));
        p->drawText(l.copyButton.adjusted(34, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Copy"));
    }
    p->restore();
}

// The picture and the copy button are painted, not real widgets, so clicks are matched against the
// layout here. Releases of the left button over a card are handled below; other event types, and
// events on the count line, go to the base class.
bool SpecialOfferDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || index.data(SpecialOfferModel::IsCountLineRole).toBool())
        return CardDelegate::editorEvent(event, model, option, index);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int position = index.data(SpecialOfferModel::OfferIndexRole).toInt();
    const SpecialOffer &offer = static_cast<const SpecialOfferModel *>(model)->offers()[position];
    // Laid out again from the row's rectangle, as in paint(), so the areas that react are the ones
    // drawn.
    const Layout l = layoutFor(option.rect, offer, position);
    const QPointF at = mouse->position();
    // A null rectangle means the offer has no such part. The copy button and the picture exclude
    // each other, so the order of the two tests does not matter.
    if (!l.copyButton.isNull() && l.copyButton.contains(at)) {
        emit copyRequested(offer.offerCode);
        return true;
    }
    if (!l.image.isNull() && l.image.contains(at)) {
        emit imageRequested(*offer.image);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------

SpecialOfferScreen::SpecialOfferScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SpecialOfferScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // Set before showEvent() can start the first load, so that load is already covered.
    m_calls.setSessionLostHandler([this](const Failure &, const QJsonObject &) { showSnack(m_calls.texts().sessionExpired, true); });
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("offersBar"));
    Theme::setStyleRole(bar, QStringLiteral("offersBar"));
    bar->setFixedHeight(64);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 0, 12, 0);
    auto *back = new QPushButton(QStringLiteral("Back"));
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setIcon(Icons::arrowBackIosNew.toIcon(Tokens::Glass::ink, 15));
    back->setCursor(Qt::PointingHandCursor);
    back->setFixedSize(92, 38);
    Theme::setStyleRole(back, QStringLiteral("offersBack"));
    // The navigator is looked up at the click and not in the constructor, where the screen may not
    // have been placed in one yet. Without one the click does nothing.
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    // As wide as the trailing box, so the title between the two stretches stays centred although
    // the Back button is 92 wide and the refresh button 38.
    auto *leading = new QWidget;
    leading->setFixedWidth(104);
    auto *ll = new QHBoxLayout(leading);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(back);
    ll->addStretch();
    barRow->addWidget(leading);
    barRow->addStretch();
    barRow->addWidget(Glass::label(QStringLiteral("Special Offers"), 18, QFont::Bold, Tokens::Glass::ink, Qt::AlignCenter));
    barRow->addStretch();
    auto *trailing = new QWidget;
    trailing->setFixedWidth(104);
    auto *tl = new QHBoxLayout(trailing);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addStretch();
    m_refresh = PromptWidgets::iconButton(Icons::refresh, Tokens::Glass::ink, 22, QStringLiteral("Refresh (F5)"));
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(m_refresh, &QPushButton::clicked, this, [this] { loadOffers(true); });
    tl->addWidget(m_refresh);
    barRow->addWidget(trailing);
    col->addWidget(bar);

    // Holds the loading, error, empty and list pages; render() chooses between them.
    m_body = new QStackedWidget;
    m_loadingView = new QWidget;
    m_loadingView->setObjectName(QStringLiteral("loadingView"));
    auto *lc = new QVBoxLayout(m_loadingView);
    lc->addStretch();
    lc->addWidget(new GlassSpinner(38, 3, Tokens::Glass::ink), 0, Qt::AlignHCenter);
    lc->addSpacing(16);
    lc->addWidget(Glass::label(QStringLiteral("Loading offers..."), 15, QFont::DemiBold, Tokens::Prompts::offerText, Qt::AlignCenter));
    lc->addStretch();
    m_body->addWidget(m_loadingView);

    m_errorView = messageState(PromptIcons::cloudOff, QStringLiteral("Could not load offers"), QString(), QStringLiteral("Try Again"));
    m_errorView->setObjectName(QStringLiteral("errorView"));
    // Both message pages have a label of this name, so the search must start from the error page.
    m_errorText = m_errorView->findChild<QLabel *>(QStringLiteral("stateMessage"));
    m_body->addWidget(m_errorView);

    // The empty action label leaves out the button; this page is reloaded by pulling it down, or
    // from the bar.
    m_emptyView = messageState(PromptIcons::localOffer, QStringLiteral("No special offers right now"),
                               QStringLiteral("New offers will appear here as soon as they are available. Pull down to refresh."), QString());
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    m_body->addWidget(m_emptyView);

    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("offerList"));
    m_list->setModel(&m_model);
    m_list->setFrameShape(QFrame::NoFrame);
    // Cards can be tall, and scrolling by whole rows would jump from one to the next.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Keeps the keyboard focus off the list, so F5 and Ctrl+R reach the screen's keyPressEvent().
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMouseTracking(true);
    // Card heights differ with text, picture and code, so the view has to ask for each row's size.
    m_list->setUniformItemSizes(false);
    m_list->setResizeMode(QListView::Adjust);
    Theme::setStyleRole(m_list, QStringLiteral("clearList"));
    m_list->viewport()->setAutoFillBackground(false);
    m_delegate = new SpecialOfferDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    connect(m_delegate, &SpecialOfferDelegate::copyRequested, this, [this](const QString &code) { copyCode(code); });
    connect(m_delegate, &SpecialOfferDelegate::imageRequested, this, [this](const QByteArray &bytes) { showSpecialOfferImageViewer(this, bytes); });
    m_body->addWidget(m_list);
    col->addWidget(m_body, 1);

    // Pulling the list (or the empty view) down reloads it quietly.
    m_pull = new PullToRefresh(m_body, Tokens::Glass::ink);
    m_pull->attach(m_list, m_list);
    m_pull->attach(m_emptyView);
    connect(m_pull, &PullToRefresh::refreshRequested, this, [this] { loadOffers(true); });
    // Has to come after the pages, the refresh button and the pull handler exist, because render()
    // uses them without a null check.
    render();
}

// Builds a centred panel with a badge, title and message, shared by the error and empty pages. The
// message label is made even for an empty text, so that the error page can find it and have it
// filled in later. An empty `actionLabel` gives no button.
QWidget *SpecialOfferScreen::messageState(MaterialIcon icon, const QString &title, const QString &message, const QString &actionLabel)
{
    auto *outer = new QWidget;
    auto *oc = new QVBoxLayout(outer);
    oc->setContentsMargins(24, 24, 24, 24);
    oc->addStretch();
    QWidget *panel = PromptWidgets::panel(24);
    panel->setMaximumWidth(460);
    auto *pc = new QVBoxLayout(panel);
    pc->setContentsMargins(28, 32, 28, 28);
    pc->setSpacing(0);
    pc->addWidget(PromptWidgets::gradientBadge(icon, Tokens::Prompts::teal, Tokens::Prompts::mint, 72, 34), 0, Qt::AlignHCenter);
    pc->addSpacing(18);
    pc->addWidget(Glass::label(title, 18, QFont::ExtraBold, Tokens::Glass::ink, Qt::AlignCenter, true));
    pc->addSpacing(8);
    auto *text = Glass::label(message, 14, QFont::Normal, Tokens::Prompts::offerText, Qt::AlignCenter, true);
    text->setObjectName(QStringLiteral("stateMessage"));
    pc->addWidget(text);
    if (!actionLabel.isEmpty()) {
        pc->addSpacing(20);
        auto *button = PromptWidgets::filledButton(actionLabel, Tokens::Glass::ink, Icons::refresh);
        button->setObjectName(QStringLiteral("tryAgainButton"));
        // Not silent, so the loading page replaces the error while the new attempt runs.
        connect(button, &QPushButton::clicked, this, [this] { loadOffers(false); });
        pc->addWidget(button, 0, Qt::AlignHCenter);
    }
    oc->addWidget(panel, 0, Qt::AlignHCenter);
    oc->addStretch();
    return outer;
}

// A widget is shown again whenever it returns from being hidden; the flag limits the automatic
// load to the first time.
void SpecialOfferScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        loadOffers(false);
    }
}

void SpecialOfferScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 || (event->key() == Qt::Key_R && event->modifiers() & Qt::ControlModifier)) {
        // The shortcut follows the button: it does nothing while a load runs or on the error page,
        // where the button is disabled or hidden. The key counts as handled either way.
        if (m_refresh->isVisible() && m_refresh->isEnabled())
            loadOffers(true);
        return;
    }
    QWidget::keyPressEvent(event);
}

void SpecialOfferScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Tokens::white);
    g.setColorAt(0.5, Tokens::Prompts::offerWash);
    g.setColorAt(1, Tokens::white);
    p.fillRect(rect(), g);
    // `color` is a copy, so its alpha can be changed freely. Both stops keep the same hue and
    // differ in alpha, from 16% to 0; beyond the radius the last, clear stop continues, so filling
    // the whole screen tints nothing outside the circle.
    const auto glow = [&](QPointF c, qreal r, QColor color) {
        QRadialGradient rg(c, r);
        color.setAlphaF(0.16);
        rg.setColorAt(0, color);
        color.setAlphaF(0);
        rg.setColorAt(1, color);
        p.fillRect(rect(), rg);
    };
    glow(QPointF(-40, 40), 260, Tokens::Prompts::teal);
    glow(QPointF(width() + 30, height() * 0.45), 280, Tokens::Prompts::mint);
    glow(QPointF(-30, height() + 20), 260, Tokens::Prompts::offerSun);
}

void SpecialOfferScreen::resizeEvent(QResizeEvent *)
{
    m_list->doItemsLayout(); // margins and heights follow the width
}

// Brings the page, the refresh button and the pull handler in line with the load flags, the error
// and the offers. Call it after changing any of them. Loading comes first; an error gets its page
// only when there are no offers, so a failed refresh leaves the old offers in view.
void SpecialOfferScreen::render()
{
    m_refresh->setVisible(!m_loading && !(m_errorMessage && m_model.offers().isEmpty()));
    m_refresh->setEnabled(!m_refreshing);
    if (m_loading)
        m_body->setCurrentWidget(m_loadingView);
    else if (m_errorMessage && m_model.offers().isEmpty())
        m_body->setCurrentWidget(m_errorView);
    else if (m_model.offers().isEmpty())
        m_body->setCurrentWidget(m_emptyView);
    else
        m_body->setCurrentWidget(m_list);
    // No pull on the loading and error views; none while a load runs.
    m_pull->setEnabled(!m_loading && !(m_errorMessage && m_model.offers().isEmpty()));
    // The pull indicator is for quiet reloads; on a full load the loading page has its own
    // spinner.
    m_pull->setRefreshing(m_refreshing && !m_loading);
}

// Fetches the offers and puts them in the model. A silent load leaves the current page up while it
// runs; otherwise the loading page is shown and the old error is cleared.
QCoro::Task<> SpecialOfferScreen::loadOffers(bool silent)
{
    if (m_refreshing)
        co_return; // one load at a time
    if (!silent) {
        m_loading = true;
        m_errorMessage.reset();
    }
    // Set before the wait below, so that a second request made meanwhile returns at the check
    // above.
    m_refreshing = true;
    render();
    const Call<QList<SpecialOffer>> &call = SpecialOfferService::offersCall();
    const CallInput input;
    CallOptions options;
    options.busy = {m_refresh};
    // Failures are shown by handleLoadError(), which chooses between the error page and a snack
    // bar.
    options.showErrors = false;
    const auto outcome = co_await m_calls.run(call, input, options);
    if (outcome.dropped)
        co_return;
    m_refreshing = false;
    if (outcome) {
        // The model is filled before render(), which reads it to choose the page: an empty result
        // leads to the empty page, not to an error.
        m_model.setOffers(*outcome.value);
        m_loading = false;
        m_errorMessage.reset();
        render();
        co_return;
    }
    handleLoadError(ApiErrors::forDisplay(outcome.failure.message));
}

// With no offers to show, the message is kept and the error page appears. With offers from an
// earlier load the list stays, and the message is shown in a snack bar instead. loadOffers() has
// cleared m_refreshing by then, so render() enables the refresh button again.
void SpecialOfferScreen::handleLoadError(const QString &message)
{
    m_loading = false;
    if (m_model.offers().isEmpty())
        m_errorMessage = message;
    render();
    if (!m_model.offers().isEmpty())
        showSnack(message, true);
}

void SpecialOfferScreen::showSnack(const QString &message, bool isError)
{
    SnackBar::show(this, message, SnackBar::Style{isError ? Tokens::Prompts::offerRed : Tokens::Glass::ink});
}

// Takes the code by value, so the coroutine owns its own copy. There is nothing to wait for, so it
// runs to its end within the call.
QCoro::Task<> SpecialOfferScreen::copyCode(QString code)
{
    if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->setText(code);
    showSnack(QStringLiteral("Offer code \"%1\" copied").arg(code), false);
    co_return;
}

#include "moc_special_offer_screen.cpp"
