#include "dashboard_look.h"
#include "ui/tokens.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QToolButton>

DashboardLook DashboardLook::of(BusinessKind kind)
{
    const QColor &blue = Tokens::Dashboard::glowBlue;
    switch (kind) {
    case BusinessKind::Gym:
        return {Tokens::Dashboard::gymSteel, Tokens::Dashboard::gymOrange, blue, Tokens::Dashboard::gymInk, Tokens::Dashboard::gymOrange};
    case BusinessKind::Hotel:
        return {Tokens::Dashboard::hotelBlue, Tokens::Dashboard::hotelCoral, blue, Tokens::Dashboard::hotelPurple, Tokens::Dashboard::hotelBlue};
    case BusinessKind::Institute:
    case BusinessKind::Library:
        break;
    }
    return {Tokens::Dashboard::teal, Tokens::Dashboard::mint, blue, Tokens::Glass::ink, Tokens::Dashboard::teal};
}

namespace DashboardGlass {

void paintGlow(QPainter &painter, const QRectF &square, const QColor &color)
{
    QRadialGradient glow(square.center(), square.width() / 2);
    glow.setColorAt(0, color);
    QColor rim = color;
    rim.setAlpha(0);
    glow.setColorAt(1, rim);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(square);
    painter.restore();
}

void paintPanel(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Glass::withAlpha(Qt::white, 0.95), 1));
    painter.setBrush(Glass::withAlpha(Qt::white, 0.55));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

} // namespace DashboardGlass

GlowBlob::GlowBlob(const QColor &color, qreal diameter, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    // Taps and scrolls reach what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(qCeil(diameter), qCeil(diameter));
}

void GlowBlob::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DashboardGlass::paintGlow(p, QRectF(rect()), m_color);
}

DashboardBackground::DashboardBackground(const DashboardLook &look, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContent(content);
}

void DashboardBackground::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content) {
        content->setParent(this);
        content->setGeometry(rect());
        content->show();
    }
}

void DashboardBackground::paintBackground(QPainter &painter, const QSizeF &size, const DashboardLook &look)
{
    QLinearGradient wash(QPointF(0, 0), QPointF(0, size.height()));
    wash.setColorAt(0.0, QColor(Qt::white));
    wash.setColorAt(0.5, Tokens::Dashboard::washMid);
    wash.setColorAt(1.0, Tokens::Dashboard::washEnd);
    painter.fillRect(QRectF(QPointF(0, 0), size), wash);
    const qreal w = size.width(), h = size.height();
    DashboardGlass::paintGlow(painter, QRectF(-60, -80, 280, 280), Glass::withAlpha(look.glowA, 0.25));
    DashboardGlass::paintGlow(painter, QRectF(w + 100 - 320, 260, 320, 320), Glass::withAlpha(look.glowB, 0.17));
    DashboardGlass::paintGlow(painter, QRectF(80, h + 120 - 300, 300, 300), Glass::withAlpha(look.glowC, 0.15));
}

const QImage &DashboardBackground::picture()
{
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1));
    if (m_picture.size() != pixels || m_picture.devicePixelRatio() != dpr) {
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(dpr);
        QPainter p(&m_picture);
        p.setRenderHint(QPainter::Antialiasing);
        paintBackground(p, QSizeF(size()), m_look);
        m_blurred = QImage();
        ++m_version;
    }
    return m_picture;
}

QImage DashboardBackground::blurredBackdrop(qreal sigma)
{
    const QImage &base = picture();
    if (m_blurred.isNull() || m_blurredSigma != sigma) {
        m_blurred = Glass::blurred(base, sigma);
        m_blurredSigma = sigma;
    }
    return m_blurred;
}

void DashboardBackground::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QImage &image = picture();
    const qreal dpr = image.devicePixelRatio();
    const QRectF r(event->rect());
    p.drawImage(r, image, QRectF(r.topLeft() * dpr, r.size() * dpr));
    Glass::paintShadowsOn(this, p);
}

void DashboardBackground::resizeEvent(QResizeEvent *)
{
    picture();
    if (m_content)
        m_content->setGeometry(rect());
}

DashboardGlassCard::DashboardGlassCard(const DashboardLook &look, QWidget *content, int padding, QWidget *parent)
    : GlassCard(Params{content, QMargins(padding, padding, padding, padding), 24, 18, true,
                       {Glass::withAlpha(Qt::white, 0.82), Glass::withAlpha(Qt::white, 0.50)}},
                parent)
    , m_shadowColor(look.primary)
{
}

std::optional<Glass::Shadow> DashboardGlassCard::shadow() const
{
    return Glass::Shadow{Glass::withAlpha(m_shadowColor, 0.08), QPointF(0, 12), 30, 24, false};
}

void DashboardGlassCard::setPadding(int padding)
{
    layout()->setContentsMargins(padding, padding, padding, padding);
}

DashboardAppBar::DashboardAppBar(const DashboardLook &look, QWidget *title, const QList<QWidget *> &actions,
                                 bool showMenu, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(64);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 16, 8);
    row->setSpacing(8);
    if (showMenu) {
        auto *menu = new QToolButton(this);
        menu->setObjectName(QStringLiteral("dashboardMenuButton"));
        menu->setIcon(DashIcons::menu.toIcon(look.primary, 24));
        menu->setIconSize(QSize(24, 24));
        menu->setAutoRaise(true);
        menu->setCursor(Qt::PointingHandCursor);
        menu->setToolTip(QStringLiteral("Menu"));
        connect(menu, &QToolButton::clicked, this, &DashboardAppBar::menuRequested);
        row->addWidget(menu);
        m_menuButton = menu;
    }
    if (title)
        row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    for (QWidget *action : actions)
        row->addWidget(action, 0, Qt::AlignVCenter);
}

void DashboardAppBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF r(rect());
    // The soft shadow below lies on the page; here the bar's own fill and edge.
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, Tokens::Dashboard::cardFillEnd);
    p.fillRect(r, fill);
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(0, r.bottom() - i, r.width(), 1), Glass::withAlpha(m_look.primary, 0.05 * (4 - i) / 4.0));
    p.fillRect(QRectF(0, r.bottom(), r.width(), 1), Glass::withAlpha(m_look.primary, 0.07));
}

#include "moc_dashboard_look.cpp"
