#include "notification_card.h"

#include "core/clock.h"
#include "notification_feed.h"
#include "relative_time.h"
#include "ui/glass/glass_style.h"
#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
using Tokens::Notifications::accent;
using Tokens::Notifications::primary;
constexpr int kMarginX = 16;
constexpr int kGap = 6;
constexpr MaterialIcon kBellRinging{0xe7f7};
constexpr MaterialIcon kBellOutline{0xe7f5};
constexpr MaterialIcon kBinOutline{0xe92e};
constexpr MaterialIcon kBin{0xe872};
constexpr MaterialIcon kClock{0xe192};

QRect cardOf(const QRect &rowRect)
{
    return rowRect.adjusted(kMarginX, kGap, -kMarginX, -kGap);
}

// White card, soft shadow; the border and tint follow the read state.
CardDelegate::Look notificationLook()
{
    CardDelegate::Look look;
    look.margins = QMarginsF(kMarginX, kGap, kMarginX, kGap);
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
    setMouseTracking(true);
    setUniformItemSizes(true);
    Theme::setStyleRole(this, QStringLiteral("clearList"));
    viewport()->setAutoFillBackground(false);
}

QRect NotificationListView::deleteButtonRect(const QRect &rowRect)
{
    const QRect card = cardOf(rowRect);
    return QRect(card.right() - 48, card.center().y() - 20, 40, 40);
}

void NotificationListView::releaseSwipe()
{
    m_swipeRow = -1;
    m_swipeOffset = 0;
    viewport()->update();
}

void NotificationListView::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position().toPoint();
    m_pressRow = indexAt(m_pressPos).row();
    m_dragging = false;
    QListView::mousePressEvent(event);
}

void NotificationListView::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_pressRow >= 0 && (m_swipeRow < 0 || m_swipeRow == m_pressRow)) {
        const int dx = event->position().toPoint().x() - m_pressPos.x();
        if (!m_dragging && dx < -8)
            m_dragging = true;
        if (m_dragging) {
            // One way only: right to left.
            m_swipeRow = m_pressRow;
            m_swipeOffset = qMin(0, dx);
            viewport()->update();
            return;
        }
    }
    QListView::mouseMoveEvent(event);
}

void NotificationListView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = model() && m_pressRow >= 0 ? model()->index(m_pressRow, 0) : QModelIndex();
    const qint64 id = index.data(NotificationListModel::IdRole).toLongLong();
    if (m_dragging) {
        m_dragging = false;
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

void NotificationCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QRect card = cardOf(option.rect);
    const bool read = index.data(NotificationListModel::ReadRole).toBool();

    if (index.row() == m_view->swipedRow() && m_view->swipeOffset() < 0) {
        // The red panel behind the pulled card, the bin at its right end.
        QPainterPath behind;
        behind.addRoundedRect(card, 16, 16);
        p->fillPath(behind, Tokens::errorSoft);
        kBin.paint(*p, QRectF(card.right() - 48, card.center().y() - 14, 28, 28), Tokens::alert, 26);
        card.translate(m_view->swipeOffset(), 0);
    }

    // Soft shadow, then the surface.
    Look cardLook = look();
    if (!read) {
        cardLook.tint = primary;
        cardLook.tint.setAlphaF(0.05);
    }
    cardLook.border = read ? Tokens::border : primary;
    if (!read)
        cardLook.border.setAlphaF(0.2);
    paintCard(p, QRectF(card), cardLook, option.state);

    // Badge with the bell.
    const QRectF badge(card.left() + 14, card.center().y() - 22, 44, 44);
    QLinearGradient gradient(badge.topLeft(), badge.bottomRight());
    gradient.setColorAt(0, read ? Tokens::outline : primary);
    gradient.setColorAt(1, read ? Tokens::hint : accent);
    p->setPen(Qt::NoPen);
    p->setBrush(gradient);
    p->drawEllipse(badge);
    (read ? kBellOutline : kBellRinging).paint(*p, badge.adjusted(10, 10, -10, -10), Tokens::white, 24);

    // Message, at most two lines.
    const int textLeft = int(badge.right()) + 14;
    const int textWidth = NotificationListView::deleteButtonRect(option.rect).translated(card.left() - cardOf(option.rect).left(), 0).left() - 8 - textLeft;
    QFont font = option.font;
    font.setPixelSize(15);
    font.setWeight(read ? QFont::Normal : QFont::DemiBold);
    const QVariant messageValue = index.data(NotificationListModel::MessageRole);
    const QString message = messageValue.isValid() ? messageValue.toString() : QStringLiteral("No message");
    const QStringList lines = elidedLines(message, font, qMax(40, textWidth), 2);
    const QFontMetrics fm(font);
    const int blockHeight = int(lines.size()) * fm.height() + 6 + 16;
    int y = card.center().y() - blockHeight / 2;
    p->setFont(font);
    p->setPen(Tokens::text);
    for (const QString &line : lines) {
        p->drawText(QRect(textLeft, y, textWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += fm.height();
    }
    y += 6;

    // How long ago, and the unread marker.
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
    if (!read) {
        const int x = textLeft + 18 + sfm.horizontalAdvance(label) + 10;
        p->setPen(Qt::NoPen);
        p->setBrush(accent);
        p->drawEllipse(QRectF(x, y + 5, 6, 6));
        QFont bold = small;
        bold.setWeight(QFont::DemiBold);
        p->setFont(bold);
        p->setPen(accent);
        p->drawText(QRect(x + 10, y, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Unread"));
    }

    // The bin.
    const QRect bin = NotificationListView::deleteButtonRect(option.rect).translated(card.left() - cardOf(option.rect).left(), 0);
    kBinOutline.paint(*p, QRectF(bin).adjusted(9, 9, -9, -9), Tokens::hint, 22);
    p->restore();
}

#include "moc_notification_card.cpp"
