#include "home_page.h"
#include <QApplication>
#include <QAbstractButton>

#include "core/app_services.h"
#include "core/clock.h"
#include "permissions.h"
#include "preferences.h"
#include "public_content.h"
#include "ui/child_drag.h"
#include "ui/glass/glass_style.h"
#include "screens/public/public_look.h"
#include "ui/site/site_kit.h"
#include "ui/theme.h"

#include <QDebug>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace PublicSite;
using namespace SiteKit;

namespace {

const QList<PublicContent::OnboardingCard> &cards() { return PublicContent::onboardingCards(); }

// Measures of a width class: desktop, tablet, phone.
struct CardMeasures
{
    int maxWidth, padding, ring, titlePx, bodyPx, sideMargin;
};
CardMeasures measuresFor(WidthClass wc)
{
    switch (wc) {
    case WidthClass::Desktop: return {640, 40, 110, 32, 18, 0};
    case WidthClass::Tablet: return {520, 30, 90, 28, 16, 20};
    case WidthClass::Mobile: break;
    }
    return {QWIDGETSIZE_MAX, 22, 72, 22, 14, 20};
}

// One dot per card; the current one is a pill in the card's colours. A
// change of card moves the pill over 300 ms.
class Dots : public QWidget
{
public:
    Dots(int count, QWidget *parent)
        : QWidget(parent)
        , m_count(count)
    {
        setObjectName(QStringLiteral("pageDots"));
        setFixedSize(count * 7 + (count - 1) * 6 + 13, 12);
        m_anim = new QVariantAnimation(this);
        m_anim->setStartValue(0.0);
        m_anim->setEndValue(1.0);
        QObject::connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_t = v.toReal();
            update();
        });
    }
    int current() const { return m_current; }
    void setCurrent(int index, QList<QColor> colors)
    {
        m_colors = std::move(colors);
        setProperty("current", index);
        if (index != m_current) {
            m_previous = m_current;
            m_current = index;
            m_t = 0;
            m_anim->stop();
            m_anim->setDuration(qMax(1, Timing::scaled(300)));
            m_anim->start();
        }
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
            // How much of the pill this dot is: the new one grows, the old shrinks.
            const qreal weight = i == m_current ? m_t : (i == m_previous ? 1 - m_t : 0);
            const qreal w = 7 + 13 * weight;
            const QRectF r(x, 2.5, w, 7);
            p.setOpacity(1.0);
            p.setBrush(Tokens::alpha(Tokens::white, 64));
            p.drawRoundedRect(r, 3.5, 3.5);
            if (weight > 0) {
                QLinearGradient g(r.topLeft(), r.topRight());
                g.setColorAt(0, m_colors.value(0));
                g.setColorAt(1, m_colors.value(1));
                p.setOpacity(weight);
                p.setBrush(g);
                p.drawRoundedRect(r, 3.5, 3.5);
            }
            x += w + 6;
        }
    }

private:
    int m_count;
    int m_current = 0;
    int m_previous = -1;
    qreal m_t = 1;
    QList<QColor> m_colors;
    QVariantAnimation *m_anim = nullptr;
};

// The card's rounded glass panel with a soft shadow in its first colour.
class CardPanel : public QWidget
{
public:
    explicit CardPanel(QColor glow)
        : m_glow(glow)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_cache.paint(this, painter, [this](QPainter &p) { paintPanel(p); });
    }

private:
public:
    // The glass as painted, in the panel's coordinates.
    QPainterPath glass() const
    {
        QPainterPath path;
        path.addRoundedRect(glassRect(), 28, 28);
        return path;
    }

private:
    QRectF glassRect() const { return QRectF(rect()).adjusted(6, 4, -6, -10); }
    void paintPanel(QPainter &p)
    {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = glassRect();
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            p.setBrush(Glass::withAlpha(m_glow, 0.05));
            p.drawRoundedRect(r.adjusted(-i, 2 + i, i, 2 + 2 * i), 28 + i, 28 + i);
        }
        p.setBrush(Glass::withAlpha(Tokens::white, 0.07));
        p.setPen(QPen(Glass::withAlpha(Tokens::white, 0.15), 1));
        p.drawRoundedRect(r, 28, 28);
    }
    QColor m_glow;
    PaintCache m_cache;
};

QLabel *homeLabel(const QString &s, int px, qreal alpha, int weight)
{
    auto *l = new Glass::WrapLabel(s);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter);
    Theme::setText(l, {qreal(px), QFont::Weight(weight)}, Tokens::alpha(Tokens::white, qRound(alpha * 255)));
    return l;
}

// A card as its entrance starts: unseen, low, small, its ring smaller still.
void hideCard(Reveal *card)
{
    if (auto *ring = qobject_cast<IconRing *>(card->livePart()))
        ring->setScale(0.4);
    card->setProgress(0, 0, 0.92);
}

QColor homeFaded(const QColor &c, qreal a) { return Tokens::alpha(c, qRound(a * 255)); }

} // namespace

// ---- CardPager ----

CardPager::CardPager(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cardPager"));
    m_slide = new QVariantAnimation(this);
    m_slide->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setPosition(v.toReal()); });
    // A drag that starts on a page's button turns the page too.
    m_buttonDrag = new ChildDrag(this, {.started = [this] {
                                            m_slide->stop();
                                            m_dragFrom = m_position;
                                        },
                                        .moved = [this](int dx) {
                                            if (width() > 0)
                                                setPosition(m_dragFrom - qreal(dx) / width());
                                        },
                                        .finished = [this](int dx) { endDrag(dx); }});
}

void CardPager::setPages(const QList<QWidget *> &pages)
{
    for (QWidget *old : std::as_const(m_pages)) {
        old->hide();
        old->deleteLater(); // may hold the widget an event is being delivered to
    }
    m_pages = pages;
    for (QWidget *p : m_pages) {
        if (p->parentWidget() != this)
            p->setParent(this);
        for (QAbstractButton *b : p->findChildren<QAbstractButton *>())
            m_buttonDrag->watch(b);
    }
    m_current = qBound(0, m_current, qMax(0, count() - 1));
    m_target = m_current;
    m_position = m_current;
    place();
}

bool CardPager::isSliding() const { return m_slide->state() == QAbstractAnimation::Running; }

void CardPager::slideTo(int index, int durationMs)
{
    if (index < 0 || index >= count())
        return;
    m_dragging = false;
    m_target = index;
    m_slide->stop();
    if (qFuzzyCompare(m_position + 1, index + 1.0)) {
        setPosition(index);
        return;
    }
    m_slide->setDuration(qMax(1, Timing::scaled(durationMs)));
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(qreal(index));
    m_slide->start();
}

void CardPager::jumpTo(int index)
{
    if (index < 0 || index >= count())
        return;
    m_slide->stop();
    m_target = index;
    setPosition(index);
}

void CardPager::setPosition(qreal position)
{
    m_position = qBound(0.0, position, qreal(qMax(0, count() - 1)));
    place();
    const int nearest = qRound(m_position);
    if (nearest != m_current) {
        m_current = nearest;
        emit currentChanged(nearest);
    }
}

void CardPager::place()
{
    // Only the pages in view are shown; each fills the pager.
    const int w = width();
    for (int i = 0; i < m_pages.size(); ++i) {
        const qreal offset = (i - m_position) * w;
        const bool inView = qAbs(i - m_position) < 1.0;
        if (inView) {
            m_pages[i]->setGeometry(qRound(offset), 0, w, height());
            if (!m_pages[i]->isVisibleTo(this))
                m_pages[i]->show();
        } else if (m_pages[i]->isVisibleTo(this)) {
            m_pages[i]->hide();
            emit pageLeftView(i);
        }
    }
}

void CardPager::resizeEvent(QResizeEvent *)
{
    // Pages keep their size when hidden, so a page shown later fits too.
    for (QWidget *p : m_pages)
        if (!p->isVisibleTo(this))
            p->resize(size());
    place();
}

void CardPager::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || width() <= 0)
        return;
    m_slide->stop();
    m_dragging = true;
    m_pressAt = event->position();
    m_dragFrom = m_position;
}

void CardPager::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const qreal dx = event->position().x() - m_pressAt.x();
    setPosition(m_dragFrom - dx / width());
}

void CardPager::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    endDrag(event->position().x() - m_pressAt.x());
}

void CardPager::endDrag(qreal dx)
{
    // A swipe of 60 pixels turns the page; a shorter drag falls back.
    int to = qRound(m_dragFrom);
    if (dx <= -60)
        to = qFloor(m_dragFrom) + 1;
    else if (dx >= 60)
        to = qCeil(m_dragFrom) - 1;
    slideTo(qBound(0, to, count() - 1), 300);
}

// ---- HomePage ----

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
    // The dots drift behind and around the cards, never over their text.
    m_backdrop->setDotsKeepOut([self = QPointer<HomePage>(this)] {
        QPainterPath shapes;
        if (!self)
            return shapes;
        // Every widget of that name is a card's panel.
        for (const QWidget *w : self->m_backdrop->findChildren<QWidget *>(QStringLiteral("onboardingCard")))
            if (const auto *panel = static_cast<const CardPanel *>(w); panel->isVisible())
                shapes.addPath(panel->glass().translated(panel->mapTo(self->m_backdrop, QPoint(0, 0))));
        return shapes;
    });
    // Nor near the brand, the buttons and the page dots of the bars: a dot
    // among the page dots reads as one card more.
    m_backdrop->setDotsKeepClear([self = QPointer<HomePage>(this)] {
        QPainterPath shapes;
        shapes.setFillRule(Qt::WindingFill);
        if (!self)
            return shapes;
        for (const QWidget *w : self->barWords()) {
            QRect r(w->mapTo(self->m_backdrop, QPoint(0, 0)), w->size());
            // The name's label reaches to the buttons; its words do not.
            if (const auto *label = qobject_cast<const QLabel *>(w))
                r.setWidth(qMin(r.width(), label->fontMetrics().horizontalAdvance(label->text())));
            shapes.addRect(QRectF(r.adjusted(-4, -4, 4, 4)));
        }
        return shapes;
    });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_backdrop);
    auto *v = new QVBoxLayout(m_backdrop);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Header: brand tile and name, login and registration.
    auto *header = new QWidget(m_backdrop);
    header->setObjectName(QStringLiteral("siteHeader"));
    Theme::setStyleRole(header, QStringLiteral("siteHeader"));
    auto *hl = new QHBoxLayout(header);
    auto *tile = new LogoTile(36, first.gradient, SiteIcons::business, 10, header);
    tile->setObjectName(QStringLiteral("brandTile"));
    tile->setShowsProductLogo(true);
    m_tile = tile;
    hl->addWidget(tile);
    hl->addSpacing(10);
    auto *name = new QLabel(QStringLiteral("tessarivolund"), header);
    Theme::setText(name, Tokens::Type::titleSmall, Tokens::white);
    name->setObjectName(QStringLiteral("brandName"));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // never holds the window wide
    hl->addWidget(name, 1);
    hl->addStretch(0); // holds the buttons right while the name is hidden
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
    login->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    reg->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hl->addWidget(login);
    hl->addSpacing(8);
    hl->addWidget(reg);
    m_headerButtons = {static_cast<QWidget *>(login), static_cast<QWidget *>(reg)};
    // Height and side margins by the width class; the bar slides in from
    // above as the page opens, overshooting a little.
    m_headerLayout = hl;
    m_header = header;
    auto *headerReveal = new Reveal(header, -1.0, m_backdrop);
    headerReveal->setObjectName(QStringLiteral("headerReveal"));
    v->addWidget(headerReveal);
    headerSlideIn(headerReveal);
    adaptHeader(width() > 0 && isVisible() ? width() : layoutWidth());

    // Below the header: the ring while permissions are asked for, the
    // permission card after a failed request, else the cards and their bar.
    m_body = new QStackedWidget(m_backdrop);
    m_body->setObjectName(QStringLiteral("onboardingBody"));
    auto *asking = new QWidget;
    asking->setObjectName(QStringLiteral("permissionsWait"));
    auto *askingLayout = new QVBoxLayout(asking);
    askingLayout->addWidget(new GlassSpinner(40, 3.5, Tokens::Public::cyan), 0, Qt::AlignCenter);
    m_body->addWidget(asking);
    m_body->addWidget(buildPermissionsRequest());
    auto *flow = new QWidget;
    auto *fv = new QVBoxLayout(flow);
    fv->setContentsMargins(0, 0, 0, 0);
    fv->setSpacing(0);
    m_body->addWidget(flow);
    v->addWidget(m_body, 1);

    // The cards, one page each.
    m_pager = new CardPager(flow);
    connect(m_pager, &CardPager::currentChanged, this, [self](int index) {
        if (self)
            self->onCardShown(index);
    });
    // A card out of view waits for its entrance again.
    connect(m_pager, &CardPager::pageLeftView, this, [self](int index) {
        if (self && index != self->m_index)
            if (Reveal *r = self->m_cards.value(index))
                hideCard(r);
    });
    fv->addWidget(m_pager, 1);

    // Bottom bar: Skip, the dots, Next.
    auto *bar = new QWidget(flow);
    bar->setObjectName(QStringLiteral("navBar"));
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(16, 10, 16, 18);
    auto *skip = new QPushButton(QStringLiteral("Skip"), bar);
    skip->setObjectName(QStringLiteral("skipButton"));
    skip->setCursor(Qt::PointingHandCursor);
    skip->setFlat(true);
    Theme::setStyleRole(skip, QStringLiteral("skipButton"));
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
    fv->addWidget(bar);

    // The arrow keys turn the cards as a swipe does.
    auto *back = new QShortcut(QKeySequence(Qt::Key_Left), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, [self] {
        if (self)
            self->showCard(self->m_pager->target() - 1);
    });
    auto *forward = new QShortcut(QKeySequence(Qt::Key_Right), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(forward, &QShortcut::activated, this, [self] {
        if (self)
            self->showCard(self->m_pager->target() + 1);
    });
    setFocusPolicy(Qt::StrongFocus);

    buildCards(width() > 0 && isVisible() ? width() : layoutWidth());
    applyColours();
    requestPermissions();
}

QWidget *HomePage::buildPermissionsRequest()
{
    const PublicContent::PermissionTexts &words = PublicContent::permissionTexts();
    auto *scroll = clearScrollArea(nullptr);
    scroll->setObjectName(QStringLiteral("permissionCard"));
    auto *area = new QWidget;
    scroll->setWidget(area);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(20, 12, 20, 12);
    auto *panel = new QWidget;
    m_askPanel = panel;
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(panel, 0, Qt::AlignVCenter);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *shield = new QLabel;
    shield->setPixmap(SiteIcons::security.toIcon(Tokens::Public::cyan, 72).pixmap(72, 72));
    v->addWidget(shield, 0, Qt::AlignHCenter);
    v->addSpacing(20);
    auto *title = homeLabel(words.title, 24, 1.0, 700);
    title->setObjectName(QStringLiteral("permissionTitle"));
    v->addWidget(title);
    v->addSpacing(12);
    auto *lead = homeLabel(words.lead, 15, 0.8, 400);
    lead->setObjectName(QStringLiteral("permissionLead"));
    v->addWidget(lead);
    v->addSpacing(20);
    for (const PublicContent::PermissionRow &item : words.rows) {
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("permissionRow"));
        auto *h = new QHBoxLayout(line);
        h->setContentsMargins(0, 6, 0, 6);
        h->setSpacing(14);
        auto *icon = new QLabel;
        icon->setPixmap(item.icon.toIcon(Tokens::Public::cyan, 26).pixmap(26, 26));
        h->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *name = homeLabel(item.name, 15, 1.0, 600);
        name->setAlignment(Qt::AlignLeft);
        auto *reason = homeLabel(item.reason, 13, 0.7, 400);
        reason->setAlignment(Qt::AlignLeft);
        texts->addWidget(name);
        texts->addWidget(reason);
        h->addLayout(texts, 1);
        v->addWidget(line);
    }
    v->addSpacing(24);
    auto *grant = new GradientButton(words.grant, SiteIcons::checkCircle, {Tokens::Public::cyan, Tokens::Public::blue}, false);
    grant->setObjectName(QStringLiteral("grantPermissions"));
    QPointer<HomePage> self(this);
    connect(grant, &QAbstractButton::clicked, this, [self] {
        if (self && !self->m_requesting)
            self->requestPermissions();
    });
    v->addWidget(grant, 0, Qt::AlignHCenter);
    return scroll;
}

// Camera, notifications and phone, one after the other. What is answered
// changes nothing; a request that fails leaves the permission card, and
// its button asks all three again.
QCoro::Task<> HomePage::requestPermissions()
{
    QPointer<HomePage> self(this);
    m_requesting = true;
    showBody();
    bool answered = false;
    try {
        auto &permissions = AppServices::permissions();
        for (const Permission permission : {Permission::Camera, Permission::Notification, Permission::Phone}) {
            co_await permissions.request(permission);
            if (!self)
                co_return;
        }
        answered = true;
    } catch (const std::exception &e) {
        qWarning().noquote() << "A permission request failed:" << e.what();
    }
    if (!self)
        co_return;
    m_requesting = false;
    if (answered && !m_permissionsDone) {
        m_permissionsDone = true;
        showBody();
        runEntrance(m_index);
        co_return;
    }
    showBody();
}

HomePage::Body HomePage::body() const
{
    if (m_requesting)
        return Body::Asking;
    return m_permissionsDone ? Body::Cards : Body::PermissionCard;
}

void HomePage::showBody() { m_body->setCurrentIndex(int(body())); }

void HomePage::adaptHeader(int width)
{
    const int height = width >= 1024 ? 72 : width >= 600 ? 64 : 56;
    m_header->setFixedHeight(height);
    m_header->parentWidget()->setFixedHeight(height); // the slide-in around it
    const int side = width >= 1024 ? 40 : 16;
    m_headerLayout->setContentsMargins(side, 0, side, 0);
}

int HomePage::cardCount() const { return int(cards().size()); }

void HomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_pager) // still being built
        return;
    // A narrow window keeps the tile and the two buttons, not the name.
    if (auto *name = findChild<QLabel *>(QStringLiteral("brandName")))
        name->setVisible(width() >= 480);
    adaptHeader(width());
    m_askPanel->setMaximumWidth(measuresFor(widthClass(width())).maxWidth);
    // The width of the event, shown or not yet: the page is resized before
    // it is first shown, and the cards must not stay built for the width
    // it was made with.
    if (int(widthClass(width())) != m_builtForClass)
        buildCards(width());
}

void HomePage::keyPressEvent(QKeyEvent *event)
{
    // The same as the shortcuts, for keys that reach the page itself.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        showCard(m_pager->target() + (event->key() == Qt::Key_Left ? -1 : 1));
    else
        QWidget::keyPressEvent(event);
}

void HomePage::buildCards(int width)
{
    const WidthClass wc = widthClass(width);
    m_builtForClass = int(wc);
    const CardMeasures m = measuresFor(wc);
    QList<QWidget *> pages;
    m_cards.clear();
    QPointer<HomePage> self(this);
    for (const auto &card : cards()) {
        // Built from the pager down: each part is styled once, where it
        // stays, not again with every parent it is handed to.
        auto *scroll = clearScrollArea(m_pager);
        scroll->setObjectName(QStringLiteral("cardPage"));
        // Given to its scroll area while empty: a filled one would be
        // measured at once, text and all, though only one card shows.
        auto *area = new QWidget;
        scroll->setWidget(area);
        auto *av = new QVBoxLayout(area);
        av->setContentsMargins(0, 12, 0, 12);
        // Centred with the side margin of the class, 12 above and below;
        // the page scrolls when the card is taller than the window.
        // The card enters over the whole page height, so it slides up from
        // below its place whole, not cut at its own lower edge.
        auto *stage = new QWidget;
        auto *sv = new QVBoxLayout(stage);
        sv->setContentsMargins(0, 0, 0, 0);
        auto *holder = new QWidget;
        auto *hl = new QHBoxLayout(holder);
        hl->setContentsMargins(m.sideMargin, 0, m.sideMargin, 0);
        sv->addStretch(1);
        sv->addWidget(holder);
        sv->addStretch(1);
        auto *reveal = new Reveal(stage, 0.15, area);
        reveal->setSlideBasis(holder);
        av->addWidget(reveal, 1);
        auto *panel = new CardPanel(card.gradient[0]);
        hl->addWidget(panel);
        panel->setObjectName(QStringLiteral("onboardingCard"));
        panel->setProperty("cardType", card.type);
        panel->setMaximumWidth(m.maxWidth);
        panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *v = new QVBoxLayout(panel);
        // The painted panel stands 6 in from the sides and 4 / 10 from top and bottom.
        v->setContentsMargins(m.padding + 6, m.padding + 4, m.padding + 6, m.padding + 10);
        v->setSpacing(0);
        auto *ring = new IconRing(card.icon, card.gradient, m.ring);
        v->addWidget(ring, 0, Qt::AlignHCenter);
        v->addSpacing(qMax(0, qRound(0.8 * m.titlePx) - 20)); // the ring's widget has 20 of shadow below
        auto *title = new GradientLabel(card.title, card.gradient, m.titlePx, 700, Qt::AlignHCenter);
        title->setObjectName(QStringLiteral("cardTitle"));
        // The card is the night backdrop tinted with the card's own colours
        // (its glow and the backdrop's gradient): the title stays readable on it.
        title->setGrounds(nightGrounds(card.gradient));
        v->addWidget(title);
        v->addSpacing(12);
        auto *pill = homeLabel(card.description, m.bodyPx - 1, 0.95, 600);
        pill->setObjectName(QStringLiteral("cardDescription"));
        Theme::setStyleRole(pill, QStringLiteral("cardPill"));
        Theme::setRoleColors(pill, homeFaded(card.gradient[0], 0.25), homeFaded(card.gradient[1], 0.25), homeFaded(card.gradient[0], 0.4),
                             homeFaded(Tokens::white, 0.95));
        // One line on the wider cards; on a phone it wraps across the card's
        // width rather than clipping.
        if (wc == WidthClass::Mobile) {
            v->addWidget(pill);
        } else {
            pill->setWordWrap(false);
            v->addWidget(pill, 0, Qt::AlignHCenter);
        }
        v->addSpacing(16);
        auto *rule = new QWidget;
        rule->setFixedSize(60, 2);
        Theme::setStyleRole(rule, QStringLiteral("gradientRule"));
        Theme::setRoleColors(rule, card.gradient[0], {}, card.gradient[1]);
        v->addWidget(rule, 0, Qt::AlignHCenter);
        v->addSpacing(16);
        auto *body = homeLabel(card.content, m.bodyPx, 0.85, 400);
        setLineHeight(body, card.content, 1.6);
        body->setObjectName(QStringLiteral("cardContent"));
        v->addWidget(body);
        v->addSpacing(24);
        auto *button = new GradientButton(card.buttonText, card.buttonIcon, card.gradient, false);
        button->setObjectName(QStringLiteral("cardButton"));
        const QString type = card.type;
        connect(button, &QAbstractButton::clicked, this, [self, type] {
            if (self)
                self->navigateToPage(type);
        });
        v->addWidget(button, 0, Qt::AlignHCenter);
        reveal->setLivePart(ring);
        m_cards.append(reveal);
        pages.append(scroll);
    }
    m_pager->setPages(pages);
    // Only the card shown is drawn; the others wait for their entrance.
    for (int i = 0; i < m_cards.size(); ++i)
        if (i != m_index || !m_permissionsDone)
            hideCard(m_cards[i]);
}

void HomePage::runEntrance(int index)
{
    Reveal *r = m_cards.value(index);
    if (!r)
        return;
    // Fade in during the first half, slide up from 15 % of the card's
    // height and grow from 92 % with a little overshoot; the icon ring pops
    // in from 40 % on the same clock.
    hideCard(r);
    QPointer<Reveal> guard(r);
    animate(r, 600, [guard](qreal t) {
        if (!guard)
            return;
        if (auto *ring = qobject_cast<IconRing *>(guard->livePart()))
            ring->setScale(0.4 + 0.6 * easeOutBack(t));
        guard->setProgress(interval(t, 0, 0.5), easeOutCubic(t), 0.92 + 0.08 * easeOutBack(t));
    });
}

void HomePage::onCardShown(int index)
{
    m_index = index;
    applyColours();
    runEntrance(index);
    if (index == cardCount() - 1)
        markOnboardingComplete();
}

void HomePage::applyColours()
{
    const auto &card = cards().at(m_index);
    static_cast<LogoTile *>(m_tile)->setColors(card.gradient);
    for (QWidget *b : m_headerButtons)
        static_cast<GlassLinkButton *>(b)->setAccent(card.gradient[0]);
    static_cast<Dots *>(m_dots)->setCurrent(m_index, card.gradient);
    m_next->setText(card.nextButtonText);
    m_next->setGlyph(m_index == cardCount() - 1 ? SiteIcons::rocket : SiteIcons::arrowForward);
    m_next->setColors(card.gradient);
    m_next->updateGeometry();
    BackdropStyle bs = m_backdrop->style();
    bs.primary = card.gradient[0];
    bs.secondary = card.gradient[1];
    m_backdrop->setStyle(bs);
}

QList<QWidget *> HomePage::barWords() const
{
    QList<QWidget *> shown;
    for (const char *name : {"brandTile", "brandName", "headerLogin", "headerRegister", "skipButton", "pageDots", "nextButton"})
        if (auto *w = m_backdrop->findChild<QWidget *>(QLatin1String(name)); w && w->isVisibleTo(this))
            shown.append(w);
    return shown;
}

void HomePage::showCard(int index)
{
    if (index < 0 || index >= cardCount())
        return;
    m_pager->slideTo(index);
}

void HomePage::handleNext()
{
    // While a slide runs, "Next" goes on from where it is heading.
    const int from = m_pager->target();
    if (from < cardCount() - 1)
        m_pager->slideTo(from + 1);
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

#include "moc_home_page.cpp"
