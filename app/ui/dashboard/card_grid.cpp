#include "card_grid.h"
#include "ui/theme.h"

#include "core/clock.h"
#include "metric_card.h"
#include "ui/glass/glass_style.h"
#include "ui/spinner.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>
#include <cmath>

MetricCardGrid::MetricCardGrid(QWidget *parent)
    : QWidget(parent)
{
    // Its height follows its width (the columns). A fixed policy would make
    // the page's minimum height the height at the width the hint was first
    // asked at (one column), leaving empty space below wider pages.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int MetricCardGrid::columnsFor(double width)
{
    if (width < 450)
        return 1;
    if (width < 800)
        return 2;
    if (width < 1400)
        return 3;
    return 4;
}

int MetricCardGrid::gridHeight(int cards, int columns)
{
    if (cards <= 0 || columns <= 0)
        return 0;
    const int rows = (cards + columns - 1) / columns;
    return rows * kCellHeight + (rows - 1) * kGap;
}

void MetricCardGrid::setHeader(QWidget *header)
{
    if (m_header)
        m_header->deleteLater();
    m_header = header;
    if (header) {
        header->setParent(this);
        header->show();
    }
    relayout();
}

void MetricCardGrid::setBanner(QWidget *banner)
{
    if (m_banner && m_banner != banner)
        m_banner->deleteLater();
    m_banner = banner;
    if (banner) {
        banner->setParent(this);
        banner->setVisible(m_bannerShown > 0);
    }
    relayout();
}

void MetricCardGrid::setBannerVisible(bool visible)
{
    if (visible == m_bannerVisible)
        return;
    m_bannerVisible = visible;
    relayout();
    // One move at a time: a move turned back goes on from where the slot
    // stands, and the old one neither writes the height nor snaps it.
    delete m_bannerMove;
    m_bannerMove = new QVariantAnimation(this);
    m_bannerMove->setStartValue(m_bannerShown);
    m_bannerMove->setEndValue(visible ? 1.0 : 0.0);
    m_bannerMove->setDuration(std::max(1, Timing::scaled(250)));
    m_bannerMove->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_bannerMove, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_bannerShown = v.toDouble();
        relayout();
        updateGeometry();
    });
    connect(m_bannerMove, &QVariantAnimation::finished, this, [this, visible] {
        m_bannerShown = visible ? 1 : 0;
        relayout();
        updateGeometry();
    });
    m_bannerMove->start(QAbstractAnimation::DeleteWhenStopped);
}

void MetricCardGrid::setCards(const QList<MetricCard *> &cards)
{
    for (MetricCard *card : std::as_const(m_cards))
        if (!cards.contains(card))
            card->deleteLater();
    m_cards = cards;
    for (MetricCard *card : cards) {
        card->setParent(this);
        card->show();
    }
    relayout();
    updateGeometry();
}

int MetricCardGrid::bannerSlotHeight() const
{
    if (!m_banner || m_bannerShown <= 0)
        return 0;
    const int full = m_banner->heightForWidth(width()) > 0 ? m_banner->heightForWidth(width())
                                                           : m_banner->sizeHint().height();
    return int(std::round((full + 16) * m_bannerShown));
}

int MetricCardGrid::heightForWidth(int w) const
{
    int h = 0;
    if (m_header)
        h += m_header->sizeHint().height() + 14;
    if (m_banner && m_bannerShown > 0) {
        const int full = m_banner->heightForWidth(w) > 0 ? m_banner->heightForWidth(w) : m_banner->sizeHint().height();
        h += int(std::round((full + 16) * m_bannerShown));
    }
    return h + gridHeight(int(m_cards.size()), columnsFor(w));
}

QSize MetricCardGrid::sizeHint() const
{
    const int w = width() > 0 ? width() : 900;
    return {w, heightForWidth(w)};
}

void MetricCardGrid::resizeEvent(QResizeEvent *event)
{
    // Another number of columns: the hints the layouts keep are stale.
    if (columnsFor(event->oldSize().width()) != columnsFor(event->size().width()))
        updateGeometry();
    relayout();
}

void MetricCardGrid::paintEvent(QPaintEvent *event)
{
    // The cards fill their cells: their shadows lie in the gaps, under them.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const MetricCard *card : std::as_const(m_cards))
        if (card->isVisible() && event->region().intersects(card->geometry().adjusted(-14, -14, 14, 18)))
            card->paintShadow(painter, QRectF(card->geometry()));
}

void MetricCardGrid::relayout()
{
    const int w = width();
    int y = 0;
    if (m_header) {
        const int h = m_header->sizeHint().height();
        m_header->setGeometry(0, 0, w, h);
        y = h + 14;
    }
    if (m_banner) {
        const int slot = bannerSlotHeight();
        // The slot grows and shrinks from its top edge: a coming banner is
        // cut, not squeezed; a going one is gone at once, its words no longer
        // true, and the empty slot closes. Below the 16 under it none of it
        // shows: an empty mask would be no mask, the banner whole over the cards.
        const int shown = m_bannerVisible ? slot - 16 : 0;
        m_banner->setVisible(shown > 0);
        if (shown > 0) {
            m_banner->setGeometry(0, y, w, m_banner->heightForWidth(w) > 0 ? m_banner->heightForWidth(w)
                                                                           : m_banner->sizeHint().height());
            m_banner->setMask(QRegion(0, 0, w, shown));
        }
        y += slot;
    }
    const int cols = columnsFor(w);
    const double cell = (w - (cols - 1) * double(kGap)) / cols;
    for (int i = 0; i < m_cards.size(); ++i) {
        const int row = i / cols, col = i % cols;
        const int x0 = int(std::round(col * (cell + kGap)));
        const int x1 = int(std::round(col * (cell + kGap) + cell));
        m_cards[i]->setGeometry(x0, y + row * (kCellHeight + kGap), x1 - x0, kCellHeight);
    }
}

OverviewHeader::OverviewHeader(const QColor &primary, QWidget *parent)
    : QWidget(parent)
    , m_primary(primary)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *title = Glass::label(QStringLiteral("Overview"), 20, QFont::Bold, primary, Qt::AlignLeft | Qt::AlignVCenter, false, this);
    row->addWidget(title);
    row->addStretch(1);
    auto *button = new QPushButton(QStringLiteral("Refresh all"), this);
    button->setObjectName(QStringLiteral("refreshAllButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setIcon(Icons::refresh.toIcon(primary, 18));
    Theme::setStyleRole(button, QStringLiteral("linkButton"));
    Theme::setRoleColors(button, {}, {}, {}, primary);
    connect(button, &QPushButton::clicked, this, [this] {
        if (!m_refreshing)
            emit refreshAllRequested();
    });
    row->addWidget(button);
    m_button = button;
    m_ring = new ButtonRing(button, 16, primary, ButtonRing::Place::Icon);
}

void OverviewHeader::setRefreshing(bool refreshing)
{
    m_refreshing = refreshing;
    // A small ring stands in the icon's place; presses do nothing meanwhile.
    m_ring->setRunning(refreshing);
}

#include "moc_card_grid.cpp"
