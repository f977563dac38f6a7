#include "home_page.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "preferences.h"
#include "public_content.h"
#include "ui/site_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace PublicSite;
using namespace SiteKit;

namespace {

const QList<PublicContent::OnboardingCard> &cards() { return PublicContent::onboardingCards(); }

// The brand tile in the colours of the card shown.
class Tile : public QWidget
{
public:
    explicit Tile(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(36, 36);
    }
    QList<QColor> colors;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, colors.value(0));
        g.setColorAt(1, colors.value(1));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(rect(), 10, 10);
        SiteIcons::business.paint(p, QRectF(rect()), Qt::white, 20);
    }
};

// One dot per card; the current one is a pill in the card's colours.
class Dots : public QWidget
{
public:
    Dots(int count, QWidget *parent)
        : QWidget(parent)
        , m_count(count)
    {
        setFixedSize(count * 7 + (count - 1) * 6 + 13, 12);
    }
    void setCurrent(int index, QList<QColor> colors)
    {
        m_current = index;
        m_colors = std::move(colors);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        qreal x = 0;
        for (int i = 0; i < m_count; ++i) {
            const qreal w = i == m_current ? 20 : 7;
            const QRectF r(x, 2.5, w, 7);
            if (i == m_current) {
                QLinearGradient g(r.topLeft(), r.topRight());
                g.setColorAt(0, m_colors.value(0));
                g.setColorAt(1, m_colors.value(1));
                p.setBrush(g);
            } else {
                p.setBrush(QColor(255, 255, 255, 64));
            }
            p.drawRoundedRect(r, 3.5, 3.5);
            x += w + 6;
        }
    }

private:
    int m_count;
    int m_current = 0;
    QList<QColor> m_colors;
};

QLabel *label(const QString &s, int px, qreal alpha, int weight)
{
    auto *l = new QLabel(s);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter);
    l->setStyleSheet(QStringLiteral("color:rgba(255,255,255,%1); font-size:%2px; font-weight:%3; background:transparent;")
                         .arg(qRound(alpha * 255))
                         .arg(px)
                         .arg(weight));
    return l;
}

QString css(const QColor &c, qreal a) { return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(qRound(a * 255)); }

} // namespace

HomePage::HomePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HomePage"));
    const auto &first = cards().first();
    BackdropStyle bs;
    bs.primary = first.gradient[0];
    bs.secondary = first.gradient[1];
    bs.periodMs = 8000;
    m_backdrop = new AnimatedBackdrop(bs, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_backdrop);
    auto *v = new QVBoxLayout(m_backdrop);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Header: brand tile and name, login and registration.
    auto *header = new QWidget(m_backdrop);
    header->setObjectName(QStringLiteral("siteHeader"));
    header->setStyleSheet(QStringLiteral("#siteHeader{background:rgba(255,255,255,13); border-bottom:1px solid rgba(255,255,255,30);}"));
    header->setAttribute(Qt::WA_StyledBackground);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(40, 0, 40, 0);
    auto *tile = new Tile(header);
    m_tile = tile;
    hl->addWidget(tile);
    hl->addSpacing(10);
    auto *name = new QLabel(QStringLiteral("tessarivolund"), header);
    name->setStyleSheet(QStringLiteral("color:white; font-size:18px; font-weight:700; background:transparent;"));
    hl->addWidget(name, 1);
    auto *login = new GlassLinkButton(QStringLiteral("Login"), SiteIcons::login, true, first.gradient[0], header);
    login->setObjectName(QStringLiteral("headerLogin"));
    auto *reg = new GlassLinkButton(QStringLiteral("Register"), SiteIcons::personAdd, false, first.gradient[0], header);
    reg->setObjectName(QStringLiteral("headerRegister"));
    QPointer<HomePage> self(this);
    connect(login, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->navigateToPage(QStringLiteral("login"));
    });
    connect(reg, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->navigateToPage(QStringLiteral("register"));
    });
    hl->addWidget(login);
    hl->addSpacing(8);
    hl->addWidget(reg);
    m_headerButtons = {static_cast<QWidget *>(login), static_cast<QWidget *>(reg)};
    header->setFixedHeight(72);
    v->addWidget(header);

    // Card area.
    auto *scroll = new QScrollArea(m_backdrop);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;} QScrollArea > QWidget > QWidget{background:transparent;}"));
    auto *area = new QWidget;
    m_cardSlot = new QVBoxLayout(area);
    m_cardSlot->setContentsMargins(0, 12, 0, 12);
    scroll->setWidget(area);
    v->addWidget(scroll, 1);

    // Bottom bar: Skip, the dots, Next.
    auto *bar = new QWidget(m_backdrop);
    bar->setObjectName(QStringLiteral("navBar"));
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(24, 10, 24, 18);
    auto *skip = new QPushButton(QStringLiteral("Skip"), bar);
    skip->setObjectName(QStringLiteral("skipButton"));
    skip->setCursor(Qt::PointingHandCursor);
    skip->setFlat(true);
    skip->setStyleSheet(QStringLiteral("QPushButton{color:rgba(255,255,255,200); background:transparent; border:none; font-size:15px; padding:8px 12px;}"
                                       "QPushButton:hover{color:white;}"));
    connect(skip, &QPushButton::clicked, this, [self] {
        if (self)
            self->handleSkip();
    });
    bl->addWidget(skip);
    bl->addStretch(1);
    auto *dots = new Dots(cardCount(), bar);
    m_dots = dots;
    bl->addWidget(dots);
    bl->addStretch(1);
    m_next = new GradientButton(first.nextButtonText, SiteIcons::arrowForward, first.gradient, true, bar);
    m_next->setObjectName(QStringLiteral("nextButton"));
    connect(m_next, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->handleNext();
    });
    bl->addWidget(m_next);
    v->addWidget(bar);

    buildCard();
    applyColours();
}

int HomePage::cardCount() const { return int(cards().size()); }

void HomePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void HomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (int(widthClass(width())) != m_builtForClass)
        buildCard();
}

void HomePage::buildCard()
{
    const auto &card = cards().at(m_index);
    const WidthClass wc = widthClass(width());
    m_builtForClass = int(wc);
    const int maxW = wc == WidthClass::Desktop ? 640 : wc == WidthClass::Tablet ? 520 : QWIDGETSIZE_MAX;
    const int pad = wc == WidthClass::Desktop ? 40 : wc == WidthClass::Tablet ? 30 : 22;
    const int ring = wc == WidthClass::Desktop ? 110 : wc == WidthClass::Tablet ? 90 : 72;
    const int titlePx = wc == WidthClass::Desktop ? 32 : wc == WidthClass::Tablet ? 28 : 22;
    const int bodyPx = wc == WidthClass::Desktop ? 18 : wc == WidthClass::Tablet ? 16 : 14;
    const int sideMargin = wc == WidthClass::Desktop ? 0 : 20;

    if (m_card)
        m_card->deleteLater();
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("onboardingCard"));
    panel->setProperty("cardType", card.type);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#onboardingCard{background:rgba(255,255,255,18); border:1px solid rgba(255,255,255,38); border-radius:28px;}"));
    panel->setMaximumWidth(maxW);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(pad, pad, pad, pad);
    v->setSpacing(0);
    auto *ringW = new IconRing(card.icon, card.gradient, ring);
    v->addWidget(ringW, 0, Qt::AlignHCenter);
    v->addSpacing(qRound(0.8 * titlePx) - 20);
    auto *title = new GradientLabel(card.title, card.gradient, titlePx, 700, Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("cardTitle"));
    v->addWidget(title);
    v->addSpacing(12);
    auto *pill = label(card.description, bodyPx - 1, 0.95, 600);
    pill->setWordWrap(false);
    pill->setStyleSheet(pill->styleSheet() + QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 %1, stop:1 %2);"
                                                            "border:1px solid %3; border-radius:14px; padding:5px 14px;")
                                                 .arg(css(card.gradient[0], 0.25), css(card.gradient[1], 0.25), css(card.gradient[0], 0.4)));
    v->addWidget(pill, 0, Qt::AlignHCenter);
    v->addSpacing(16);
    auto *rule = new QWidget;
    rule->setFixedSize(60, 2);
    rule->setStyleSheet(QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 %1, stop:1 %2);").arg(card.gradient[0].name(), card.gradient[1].name()));
    v->addWidget(rule, 0, Qt::AlignHCenter);
    v->addSpacing(16);
    auto *body = label(card.content, bodyPx, 0.85, 400);
    v->addWidget(body);
    v->addSpacing(24);
    auto *button = new GradientButton(card.buttonText, card.buttonIcon, card.gradient, false);
    button->setObjectName(QStringLiteral("cardButton"));
    QPointer<HomePage> self(this);
    const QString type = card.type;
    connect(button, &QAbstractButton::clicked, this, [self, type] {
        if (self)
            self->navigateToPage(type);
    });
    v->addWidget(button, 0, Qt::AlignHCenter);

    auto *holder = new QWidget;
    auto *hl = new QHBoxLayout(holder);
    hl->setContentsMargins(sideMargin, 0, sideMargin, 0);
    hl->addWidget(panel);
    auto *reveal = new Reveal(holder, 0.15);
    m_card = reveal;
    m_cardSlot->addStretch(1);
    m_cardSlot->addWidget(reveal);
    m_cardSlot->addStretch(1);
    // Drop stretches left over from earlier cards.
    while (m_cardSlot->count() > 3) {
        QLayoutItem *item = m_cardSlot->takeAt(0);
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // Entrance: fade in the first half, slide up, scale the ring.
    reveal->setProgress(0, 0);
    QPointer<Reveal> r(reveal);
    QPointer<IconRing> ringP(ringW);
    animate(reveal, 600, [r, ringP](qreal t) {
        if (!r)
            return;
        r->setProgress(interval(t, 0, 0.5), easeOutCubic(t));
    });
}

void HomePage::applyColours()
{
    const auto &card = cards().at(m_index);
    static_cast<Tile *>(m_tile)->colors = card.gradient;
    m_tile->update();
    for (QWidget *b : m_headerButtons)
        static_cast<GlassLinkButton *>(b)->setAccent(card.gradient[0]);
    static_cast<Dots *>(m_dots)->setCurrent(m_index, card.gradient);
    m_next->setText(card.nextButtonText);
    m_next->setColors(card.gradient);
    m_next->updateGeometry();
    BackdropStyle bs = m_backdrop->style();
    bs.primary = card.gradient[0];
    bs.secondary = card.gradient[1];
    m_backdrop->setStyle(bs);
}

void HomePage::showCard(int index)
{
    if (index < 0 || index >= cardCount() || index == m_index)
        return;
    m_index = index;
    buildCard();
    applyColours();
    if (index == cardCount() - 1)
        markOnboardingComplete();
}

void HomePage::handleNext()
{
    if (m_index < cardCount() - 1)
        showCard(m_index + 1);
    else
        navigateToPage(QStringLiteral("register"));
}

void HomePage::handleSkip() { navigateToPage(QStringLiteral("register")); }

void HomePage::navigateToPage(const QString &type)
{
    for (const auto &card : cards())
        if (card.type == type) {
            PublicSite::navigate(this, Page::Home, card.target);
            return;
        }
}

void HomePage::markOnboardingComplete()
{
    if (!AppServices::preferences().setBool(QStringLiteral("has_seen_onboarding"), true))
        qWarning().noquote() << "Could not store the onboarding flag";
}

void HomePage::mousePressEvent(QMouseEvent *event) { m_pressAt = event->position().toPoint(); }

void HomePage::mouseReleaseEvent(QMouseEvent *event)
{
    // A horizontal swipe moves between cards.
    const int dx = event->position().toPoint().x() - m_pressAt.x();
    if (qAbs(dx) > 60)
        showCard(m_index + (dx < 0 ? 1 : -1));
}
