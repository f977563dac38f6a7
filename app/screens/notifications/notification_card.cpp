/*
 * Paints notifications as cards and turns clicks and left swipes on them into delete and mark-read
 * requests. The view holds a motion state for a card under its record id and row, and the
 * delegate's asking for it while painting is what creates it and starts its animations. Timed
 * callbacks write that state and ask for a repaint, which reads it again. The view changes no
 * record itself: it emits the id, and a card pulled far enough stays aside until releaseSwipe() is
 * called.
 */
#include "notification_card.h"

#include "core/clock.h"
#include "notification_feed.h"
#include "core/relative_time.h"
#include "ui/glass/glass_style.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "screens/notifications/notifications_look.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {
using Tokens::Notifications::accent;
using Tokens::Notifications::primary;
constexpr int kMarginX = 16;
constexpr int kNotificationGap = 6;
constexpr MaterialIcon kBellRinging{0xe7f7};
constexpr MaterialIcon kCardBellOutline{0xe7f5};
constexpr MaterialIcon kCardBinOutline{0xe92e};
constexpr MaterialIcon kBin{0xe872};
constexpr MaterialIcon kClock{0xe192};
constexpr int kCardEntranceMs = 400;
constexpr int kReadChangeMs = 300;

// Blends channel by channel, alpha included: `t` 0 gives `a`, 1 gives `b`.
QColor mixedColour(const QColor &a, const QColor &b, qreal t)
{
    const auto part = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(part(a.redF(), b.redF()), part(a.greenF(), b.greenF()), part(a.blueF(), b.blueF()),
                            part(a.alphaF(), b.alphaF()));
}

// The card inside its row: a row 400 by 96 holds a card 368 by 84. Painting and hit tests both
// start from here.
QRect cardOf(const QRect &rowRect)
{
    return rowRect.adjusted(kMarginX, kNotificationGap, -kMarginX, -kNotificationGap);
}

// White card, soft shadow; the border and tint follow the read state.
CardDelegate::Look notificationLook()
{
    CardDelegate::Look look;
    // The same margins as in cardOf(), which places the card's contents; change them together.
    look.margins = QMarginsF(kMarginX, kNotificationGap, kMarginX, kNotificationGap);
    look.radius = 16;
    look.spread = 3;
    look.shadowDy = 3;
    look.shadowColor = Tokens::alpha(Tokens::black, 6);
    look.fill = Tokens::white;
    look.cell = QSize(0, 96);
    look.followsView = true;
    look.minWidth = 200;
    return look;
}
} // namespace

NotificationListView::NotificationListView(QWidget *parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("notificationList"));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    // Moves now arrive with no button held too, hence the button test in mouseMoveEvent().
    setMouseTracking(true);
    setUniformItemSizes(true);
    Theme::setStyleRole(this, QStringLiteral("clearList"));
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &NotificationListView::forgetFarAway);
}

// Record 42 in row 3 is "42_3", so a record that moves to another row counts as a new card and
// enters again.
QString NotificationListView::identityOf(const QModelIndex &index) const
{
    return QString::number(index.data(NotificationListModel::IdRole).toLongLong()) + QLatin1Char('_')
        + QString::number(index.row());
}

// Finds the card's state, or creates it and starts the entrance. The reference points into
// m_cards: use it before anything is inserted or erased there.
NotificationListView::CardMotion &NotificationListView::motionOf(const QModelIndex &index)
{
    const QString identity = identityOf(index);
    auto found = m_cards.find(identity);
    if (found != m_cards.end())
        return *found;
    forgetStale();
    CardMotion motion;
    motion.row = index.row();
    motion.read = index.data(NotificationListModel::ReadRole).toBool();
    // A new card starts in the look of its present state; only a later change is animated.
    motion.readLook = motion.read ? 1.0 : 0.0;
    // Each animation takes a fresh number. A card dropped and made again under the same key has
    // another one, so the callback of the old entrance stops writing to it.
    motion.entering = ++m_motions;
    found = m_cards.insert(identity, motion);
    const QEasingCurve curve = Motion::easeOutCubic();
    const int playing = motion.entering;
    Motion::play(this, kCardEntranceMs, QEasingCurve::Linear, [this, identity, curve, playing](qreal t) {
        // Looked up by key at each step, since the entry may have been erased while the animation
        // plays.
        const auto card = m_cards.find(identity);
        if (card == m_cards.end() || card->entering != playing)
            return;
        card->entrance = curve.valueForProgress(t);
        viewport()->update();
    });
    return *found;
}

qreal NotificationListView::entranceOf(const QModelIndex &index)
{
    return motionOf(index).entrance;
}

// A change of the read state is noticed here, at the next paint, by comparing the record with what
// the card last saw.
qreal NotificationListView::readLookOf(const QModelIndex &index)
{
    CardMotion &motion = motionOf(index);
    const bool read = index.data(NotificationListModel::ReadRole).toBool();
    if (read != motion.read) {
        motion.read = read;
        const int playing = motion.readMotion = ++m_motions;
        // Starts from the look shown now: a card flipped back at 0.4 returns from 0.4 without a
        // jump, and the new number silences the earlier change.
        const qreal from = motion.readLook;
        const qreal to = read ? 1.0 : 0.0;
        const QString identity = identityOf(index);
        Motion::play(this, kReadChangeMs, QEasingCurve::Linear, [this, identity, playing, from, to](qreal t) {
            const auto card = m_cards.find(identity);
            if (card == m_cards.end() || card->readMotion != playing)
                return;
            card->readLook = from + (to - from) * t;
            viewport()->update();
        });
    }
    return motion.readLook;
}

// With the states gone, the next paint creates them anew, and that plays the entrances.
void NotificationListView::replayEntrances()
{
    m_cards.clear();
    viewport()->update();
}

// Cards whose record or row changed are new cards.
void NotificationListView::forgetStale()
{
    if (!model())
        return;
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        const QModelIndex index = model()->index(it->row, 0);
        // erase() already gives the next entry, so the iterator is advanced only for a card that
        // stays.
        if (!index.isValid() || identityOf(index) != it.key())
            it = m_cards.erase(it);
        else
            ++it;
    }
}

// Cards more than a screenful outside the view are dropped.
void NotificationListView::forgetFarAway()
{
    if (!model())
        return;
    // A viewport 600 high keeps rows touching -600 to 1200. A card dropped here enters again when
    // scrolled back.
    const int reach = viewport()->height();
    const QRect kept = viewport()->rect().adjusted(0, -reach, 0, reach);
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        const QRect row = visualRect(model()->index(it->row, 0));
        if (!row.isValid() || !row.intersects(kept))
            it = m_cards.erase(it);
        else
            ++it;
    }
}

// Only looks, unlike entranceOf(): it creates no state and starts nothing. -1 means the card has
// none.
qreal NotificationListView::cardEntrance(int row) const
{
    if (!model())
        return -1;
    const auto found = m_cards.constFind(identityOf(model()->index(row, 0)));
    return found == m_cards.cend() ? -1 : found->entrance;
}

qreal NotificationListView::cardReadLook(int row) const
{
    if (!model())
        return -1;
    const auto found = m_cards.constFind(identityOf(model()->index(row, 0)));
    return found == m_cards.cend() ? -1 : found->readLook;
}

// For a row 400 by 96 at the origin, a 40 by 40 square at (335, 27). The release handler tests
// against this place and the delegate paints the bin in it.
QRect NotificationListView::deleteButtonRect(const QRect &rowRect)
{
    const QRect card = cardOf(rowRect);
    return QRect(card.right() - 48, card.center().y() - 20, 40, 40);
}

// Puts the pulled card back. Until this runs, m_swipeRow keeps every other row from being pulled.
void NotificationListView::releaseSwipe()
{
    m_swipeRow = -1;
    m_swipeOffset = 0;
    viewport()->update();
}

void NotificationListView::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position().toPoint();
    // -1 when the press is on no row, which rules out both a swipe and a click.
    m_pressRow = indexAt(m_pressPos).row();
    m_dragging = false;
    QListView::mousePressEvent(event);
}

void NotificationListView::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_pressRow >= 0 && (m_swipeRow < 0 || m_swipeRow == m_pressRow)) {
        const int dx = event->position().toPoint().x() - m_pressPos.x();
        // A pull starts past 8 pixels to the left, so a slightly shaky click stays a click. Once
        // started it goes on even when the pointer comes back.
        if (!m_dragging && dx < -8)
            m_dragging = true;
        if (m_dragging) {
            // One way only: right to left.
            m_swipeRow = m_pressRow;
            // Moving right of the press point leaves the card at its place.
            m_swipeOffset = qMin(0, dx);
            viewport()->update();
            // The base class gets no moves while a card is pulled.
            return;
        }
    }
    QListView::mouseMoveEvent(event);
}

void NotificationListView::mouseReleaseEvent(QMouseEvent *event)
{
    // The row pressed is the one acted on, wherever the button is let go.
    const QModelIndex index = model() && m_pressRow >= 0 ? model()->index(m_pressRow, 0) : QModelIndex();
    const qint64 id = index.data(NotificationListModel::IdRole).toLongLong();
    if (m_dragging) {
        m_dragging = false;
        // In a viewport 360 wide the pull must pass 120 pixels; the card then rests at -240.
        // Anything shorter slides back and asks nothing.
        if (index.isValid() && -m_swipeOffset > viewport()->width() / 3) {
            m_swipeOffset = -viewport()->width() * 2 / 3; // held aside while asked
            viewport()->update();
            emit deleteRequested(id);
        } else {
            releaseSwipe();
        }
        QListView::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // A click needs press and release on the same row. The bin comes first, so pressing it on an
    // unread card does not also mark it read.
    if (index.isValid() && event->button() == Qt::LeftButton && indexAt(pos) == index) {
        if (deleteButtonRect(visualRect(index)).contains(pos))
            emit deleteRequested(id);
        else if (!index.data(NotificationListModel::ReadRole).toBool())
            emit markReadRequested(id);
    }
    m_pressRow = -1;
    QListView::mouseReleaseEvent(event);
}

void NotificationListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    doItemsLayout();
}

NotificationCardDelegate::NotificationCardDelegate(NotificationListView *view)
    : CardDelegate(notificationLook(), view)
    , m_view(view)
{
}

// Draws from back to front. The view's motion state is read here, which also sets it going; save
// and restore keep the opacity and shift of one card from the next.
void NotificationCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QRect card = cardOf(option.rect);
    // 0: the unread look, 1: the read look (between while it changes).
    const qreal r = m_view->readLookOf(index);
    // Colours blend along with `r`, but the bell icon and the font weight can't, so they switch
    // halfway.
    const bool read = r >= 0.5;

    if (index.row() == m_view->swipedRow() && m_view->swipeOffset() < 0) {
        // The red panel behind the pulled card, the bin at its right end.
        QPainterPath behind;
        behind.addRoundedRect(card, 16, 16);
        p->fillPath(behind, Tokens::errorSoft);
        kBin.paint(*p, QRectF(card.right() - 48, card.center().y() - 14, 28, 28), Tokens::alert, 26);
        // Only the card moves; the panel is already painted at the unshifted place. All that
        // follows is placed from the moved card.
        card.translate(m_view->swipeOffset(), 0);
    }

    // The entrance: from 80 % opacity and a twentieth of the card lower.
    const qreal entrance = m_view->entranceOf(index);
    p->setOpacity(0.8 + 0.2 * entrance);
    // A card 84 high starts 4.2 pixels low and ends with no shift.
    p->translate(0, (1.0 - entrance) * 0.05 * card.height());

    // Soft shadow, then the surface.
    Look cardLook = look();
    QColor tint = primary;
    tint.setAlphaF(0.05 * (1.0 - r));
    if (r < 1.0)
        cardLook.tint = tint;
    QColor unreadBorder = primary;
    unreadBorder.setAlphaF(0.2);
    // The border goes from a faint primary to the plain one while the tint fades out, both led by
    // `r`.
    cardLook.border = mixedColour(unreadBorder, Tokens::border, r);
    paintCard(p, QRectF(card), cardLook, option.state);

    // Badge with the bell.
    const QRectF badge(card.left() + 14, card.center().y() - 22, 44, 44);
    QLinearGradient gradient(badge.topLeft(), badge.bottomRight());
    gradient.setColorAt(0, mixedColour(primary, Tokens::outline, r));
    gradient.setColorAt(1, mixedColour(accent, Tokens::hint, r));
    p->setPen(Qt::NoPen);
    p->setBrush(gradient);
    p->drawEllipse(badge);
    (read ? kCardBellOutline : kBellRinging).paint(*p, badge.adjusted(10, 10, -10, -10), Tokens::white, 24);

    // Message, at most two lines.
    const int textLeft = int(badge.right()) + 14;
    // The bin's place is shifted by the same pull as the card, so the width stays the same during
    // a swipe and the lines don't break anew. In a row 400 wide the text starts at 88 and is 239
    // wide.
    const int textWidth = NotificationListView::deleteButtonRect(option.rect).translated(card.left() - cardOf(option.rect).left(), 0).left() - 8 - textLeft;
    QFont font = option.font;
    font.setPixelSize(15);
    font.setWeight(read ? QFont::Normal : QFont::DemiBold);
    const QVariant messageValue = index.data(NotificationListModel::MessageRole);
    // Only a record without a message gets these words; an empty one stays empty.
    const QString message = messageValue.isValid() ? messageValue.toString() : QStringLiteral("No message");
    const QStringList lines = elidedLines(message, font, qMax(40, textWidth), 2);
    const QFontMetrics fm(font);
    // The lines, a gap of 6 and the 16 high time row are centred as one block, so a one-line
    // message sits lower than a two-line one.
    const int blockHeight = int(lines.size()) * fm.height() + 6 + 16;
    int y = card.center().y() - blockHeight / 2;
    p->setFont(font);
    p->setPen(Tokens::text);
    for (const QString &line : lines) {
        p->drawText(QRect(textLeft, y, textWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += fm.height();
    }
    y += 6;

    // How long ago, and the unread marker (fading out as the card turns read).
    kClock.paint(*p, QRectF(textLeft, y + 1, 14, 14), Tokens::hint, 14);
    QFont small = option.font;
    small.setPixelSize(12);
    p->setFont(small);
    const QVariant stamp = index.data(NotificationListModel::CreatedAtRole);
    const QString label = RelativeTime::feedLabel(stamp.isValid() ? std::optional<QString>(stamp.toString()) : std::nullopt,
                                                  Clock::now());
    const QFontMetrics sfm(small);
    p->setPen(Tokens::mutedText);
    p->drawText(QRect(textLeft + 18, y, sfm.horizontalAdvance(label) + 2, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
    if (r < 1.0) {
        // The fade multiplies the entrance's opacity instead of replacing it, and that opacity is
        // put back for the bin.
        const qreal shown = p->opacity();
        p->setOpacity(shown * (1.0 - r));
        // Placed after the measured label, so the marker moves with the label's length.
        const int x = textLeft + 18 + sfm.horizontalAdvance(label) + 10;
        p->setPen(Qt::NoPen);
        p->setBrush(accent);
        p->drawEllipse(QRectF(x, y + 5, 6, 6));
        QFont bold = small;
        bold.setWeight(QFont::DemiBold);
        p->setFont(bold);
        p->setPen(accent);
        p->drawText(QRect(x + 10, y, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Unread"));
        p->setOpacity(shown);
    }

    // The bin.
    const QRect bin = NotificationListView::deleteButtonRect(option.rect).translated(card.left() - cardOf(option.rect).left(), 0);
    // The inset of 9 on each side leaves 22 by 22 for the icon, while the whole 40 by 40 square
    // takes the click.
    kCardBinOutline.paint(*p, QRectF(bin).adjusted(9, 9, -9, -9), Tokens::hint, 22);
    p->restore();
}

#include "moc_notification_card.cpp"
