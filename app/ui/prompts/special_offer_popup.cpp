/*
 * Shows special offers as pages on a glass card and closes with "view_all" or without a value.
 * Swipes and sideways wheel turns go through setCurrentPage(), which builds the page on first use,
 * switches the stack and refreshes the chips and dots. An offer has the same index in m_offers,
 * m_built and the page stack, and code that changes one must keep the others in step. Copying a
 * code sets the shared m_copied flag, which a timer or a page change clears.
 */
#include "special_offer_popup.h"

#include "core/clock.h"
#include "prompt_widgets.h"
#include "ui/child_drag.h"
#include "ui/glass/glass_card.h"
#include "ui/theme.h"
#include "special_offer_image.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The gradient strip at the top of the card, rounded at its upper corners to follow the card's
// radius of 28.
class HeaderBand : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, Tokens::Glass::ink);
        g.setColorAt(1, Tokens::Prompts::offerDeep);
        QPainterPath path;
        const QRectF r(rect());
        // The shape reaches 28 below the widget and the clip cuts that part off, so the lower edge
        // stays straight. For a band 80 high the path is 108 high, and its lower arcs lie between
        // 80 and 108.
        path.addRoundedRect(r.adjusted(0, 0, 0, 28), 28, 28);
        p.setClipRect(r);
        p.fillPath(path, g);
    }
};

// One dot of the page indicator; its width and colour animate.
class Dot : public QWidget
{
public:
    Dot() { setFixedSize(7, 7); }
    void setActive(bool active)
    {
        // Without this check, each refreshDots() call would start an animation on dots that do not
        // change.
        if (m_active == active)
            return;
        m_active = active;
        auto *anim = new QVariantAnimation(this);
        anim->setDuration(Timing::scaled(250));
        // Starting from the present width lets a dot that is reversed halfway continue from where
        // it is, without a jump.
        anim->setStartValue(width());
        anim->setEndValue(active ? 20 : 7);
        // The fixed width makes the layout move the neighbouring dots at each step. The colour is
        // not interpolated: paintEvent() picks it from m_active.
        connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setFixedWidth(v.toInt()); update(); });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    bool isActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_active ? Tokens::Glass::ink : Glass::withAlpha(Tokens::Glass::ink, 0.22));
        // The radius is half the height of 7, so a dot 7 wide is a circle and one 20 wide is a
        // pill.
        p.drawRoundedRect(QRectF(rect()), 3.5, 3.5);
    }

private:
    bool m_active = false;
};

} // namespace

// Counts of 0 and 1 share the line without a number; 3 gives "3 offers just for you".
QString SpecialOfferPopup::countLine(qsizetype count)
{
    return count <= 1 ? QStringLiteral("Just for you") : QStringLiteral("%1 offers just for you").arg(count);
}

SpecialOfferPopup::SpecialOfferPopup(QWidget *context, QList<SpecialOffer> offers)
    : PromptOverlay(context)
    , m_offers(std::move(offers))
{
    setObjectName(QStringLiteral("specialOfferPopup"));
    setDismissible(true);
    m_copyReset.setSingleShot(true);
    // Ends the "Copied" state after the delay that copy() starts. If a page change has already
    // cleared the flag, this changes nothing.
    connect(&m_copyReset, &Timing::Timer::timeout, this, [this] {
        m_copied = false;
        refreshChips();
    });
    // Counted from m_offers, because the parameter `offers` has been moved from.
    const qsizetype n = m_offers.size();
    const bool several = n > 1;

    // Taken before the popup shows, so the picture is of the dashboard alone.
    m_behind.capture(parentWidget(), backdrop());

    auto *inside = new QWidget;
    inside->setAttribute(Qt::WA_TranslucentBackground);
    auto *col = new QVBoxLayout(inside);
    col->setContentsMargins(0, 0, 0, 18);
    col->setSpacing(0);

    auto *header = new HeaderBand;
    header->setObjectName(QStringLiteral("offerHeader"));
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(20, 16, 10, 16);
    hl->setSpacing(12);
    auto *badge = new QWidget;
    badge->setFixedSize(46, 46);
    badge->setObjectName(QStringLiteral("offerBadge"));
    Theme::setStyleRole(badge, QStringLiteral("offerBadge"));
    auto *bl = new QHBoxLayout(badge);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(new GlassIconLabel(PromptIcons::localOffer, Tokens::white, 24), 0, Qt::AlignCenter);
    hl->addWidget(badge);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(Glass::label(QStringLiteral("SPECIAL OFFER"), 16, QFont::Bold, Tokens::white, Qt::AlignLeft, false));
    // The cast relies on the title label being the layout's first item, so nothing may be added
    // before it.
    static_cast<QLabel *>(titles->itemAt(0)->widget())->setFont(Glass::font(16, QFont::Bold, 2));
    auto *count = Glass::label(countLine(n), 13, QFont::Medium, Tokens::alpha(Tokens::white, 215));
    count->setObjectName(QStringLiteral("countLine"));
    titles->addWidget(count);
    hl->addLayout(titles, 1);
    auto *close = PromptWidgets::iconButton(Icons::close, Tokens::white, 20, QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeIcon"));
    connect(close, &QPushButton::clicked, this, [this] { done(); });
    hl->addWidget(close, 0, Qt::AlignTop);
    col->addWidget(header);
    col->addSpacing(20);

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("offerPages"));
    m_pages->installEventFilter(this);
    // A swipe turns the page, also one that starts on the poster or the code
    // chip; it neither opens the poster nor copies.
    m_swipe = new ChildDrag(this, {.finished = [this](int dx) {
                                       // A drag must pass 40 to count. Leftwards (dx of -60) goes
                                       // to the next page and rightwards (60) to the previous one;
                                       // beyond the first or last page setCurrentPage() ignores
                                       // the call, so pages do not wrap round.
                                       if (qAbs(dx) > 40)
                                           setCurrentPage(m_current + (dx < 0 ? 1 : -1));
                                   }});
    m_swipe->watch(m_pages);
    // An empty placeholder per offer gives the stack its final indices at once. A null entry in
    // m_built marks a page that is still a placeholder.
    for (qsizetype i = 0; i < n; ++i) {
        m_pages->addWidget(new QWidget); // filled when first shown
        m_built.append(nullptr);
    }
    col->addWidget(m_pages);

    if (several) {
        col->addSpacing(4);
        m_dots = new QWidget;
        m_dots->setObjectName(QStringLiteral("dots"));
        auto *dl = new QHBoxLayout(m_dots);
        dl->setContentsMargins(0, 4, 0, 4);
        dl->setSpacing(6);
        dl->addStretch();
        // Dots are added in page order, which refreshDots() relies on to match them to pages.
        for (qsizetype i = 0; i < n; ++i)
            dl->addWidget(new Dot);
        dl->addStretch();
        col->addWidget(m_dots);
    }

    col->addSpacing(12);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(22, 0, 22, 0);
    buttons->setSpacing(12);
    auto *closeButton = new QPushButton(QStringLiteral("Close"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setMinimumHeight(46);
    closeButton->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(closeButton, QStringLiteral("offerCloseButton"));
    connect(closeButton, &QPushButton::clicked, this, [this] { done(); });
    auto *main = PromptWidgets::filledButton(several ? QStringLiteral("View All Offers") : QStringLiteral("View Offer"), Tokens::Glass::ink);
    main->setObjectName(QStringLiteral("viewButton"));
    main->setMinimumHeight(46);
    // The value is the same for one offer and for several; ask() hands it to the caller as a
    // string.
    connect(main, &QPushButton::clicked, this, [this] { done(QStringLiteral("view_all")); });
    buttons->addWidget(closeButton, 1);
    buttons->addWidget(main, 2);
    col->addLayout(buttons);

    GlassCard::Params look;
    look.child = inside;
    look.padding = {};
    look.radius = 28;
    look.blur = 18;
    look.colors = {Glass::withAlpha(Tokens::white, 0.82), Glass::withAlpha(Tokens::Prompts::panelEnd, 0.78)};
    auto *card = new GlassCard(look);
    card->setObjectName(QStringLiteral("offerCard"));
    setContent(card);
    // Comes after the pages and dots exist, since it builds the first page and marks its dot. An
    // empty list has no page to show.
    if (n > 0)
        setCurrentPage(0);
}

// Lays out one offer in a scroll area, so a long text scrolls within the fixed page height. Empty
// optional parts are left out together with the spacing before them.
QWidget *SpecialOfferPopup::buildPage(const SpecialOffer &offer)
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(22, 0, 22, 0);
    col->setSpacing(0);
    // A short offer sits in the middle of the page area, not over a band of
    // empty card.
    col->addStretch();
    if (!offer.discountText.isEmpty()) {
        auto *badge = new QLabel(offer.discountText);
        badge->setObjectName(QStringLiteral("discountBadge"));
        badge->setTextFormat(Qt::PlainText); // the server's text, never markup
        badge->setFont(Glass::font(22, QFont::Bold));
        badge->setAlignment(Qt::AlignCenter);
        Theme::setStyleRole(badge, QStringLiteral("discountBadge"));
        col->addWidget(badge, 0, Qt::AlignHCenter);
        col->addSpacing(14);
    }
    auto *title = Glass::label(offer.title, 19, QFont::Bold, Tokens::Glass::ink, Qt::AlignCenter, true);
    title->setObjectName(QStringLiteral("offerTitle"));
    col->addWidget(title);
    if (!offer.description.isEmpty()) {
        col->addSpacing(8);
        col->addWidget(Glass::label(offer.description, 14, QFont::Normal, Tokens::Glass::grey, Qt::AlignCenter, true));
    }
    // The picture takes precedence: an offer with both a picture and a code shows the poster and
    // gets no code chip.
    if (offer.hasImage()) {
        col->addSpacing(14);
        col->addWidget(new SpecialOfferImage(*offer.image, 150));
    } else if (!offer.offerCode.isEmpty()) {
        col->addSpacing(14);
        auto *chip = new QPushButton;
        chip->setObjectName(QStringLiteral("codeChip"));
        chip->setProperty("code", offer.offerCode);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(44);
        Theme::setStyleRole(chip, QStringLiteral("offerCodeChip"));
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(14, 6, 14, 6);
        row->setSpacing(8);
        row->addWidget(new GlassIconLabel(PromptIcons::ticket, Tokens::Prompts::mint, 20));
        auto *code = new QLabel;
        code->setObjectName(QStringLiteral("codeText"));
        code->setTextFormat(Qt::PlainText);
        Glass::styleLabel(code, 16, QFont::Bold, Tokens::Glass::ink);
        code->setFont(Glass::font(16, QFont::Bold, 1.6));
        code->setMinimumWidth(40);
        // The width hint is ignored so a long code cannot widen the card; the label takes the
        // space left in the row and the text is shortened to fit.
        code->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The label gets its visible text in refreshChips(), which may shorten it, so the whole
        // code is kept here.
        code->setProperty("fullText", offer.offerCode);
        // Lets a press on the code reach the chip below, whose clicked signal does the copying.
        code->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(code, 1);
        auto *stateIcon = new GlassIconLabel(Icons::contentCopy, Tokens::Prompts::copyGrey, 16);
        stateIcon->setObjectName(QStringLiteral("copyIcon"));
        stateIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(stateIcon);
        auto *state = Glass::label(QStringLiteral("Copy"), 13, QFont::DemiBold, Tokens::Prompts::copyGrey);
        state->setObjectName(QStringLiteral("copyState"));
        state->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(state);
        // The handler captures its own copy of the code, because `offer` is a reference that need
        // not outlive this call.
        connect(chip, &QPushButton::clicked, this, [this, c = offer.offerCode] { copy(c); });
        col->addWidget(chip);
    }
    const QString validity = offer.validityLabel();
    if (!validity.isEmpty()) {
        col->addSpacing(12);
        auto *row = new QHBoxLayout;
        row->setSpacing(5);
        row->addStretch();
        row->addWidget(new GlassIconLabel(Icons::accessTime, Tokens::Glass::grey, 15));
        auto *label = Glass::label(validity, 13, QFont::DemiBold, Tokens::Glass::grey);
        label->setObjectName(QStringLiteral("validityLabel"));
        row->addWidget(label);
        row->addStretch();
        col->addLayout(row);
    }
    col->addSpacing(8);
    col->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Glass::makeClear(scroll);
    return scroll;
}

// Replaces the placeholder at `index` with the real page, once. An index out of range or a page
// already built returns early.
void SpecialOfferPopup::ensurePage(int index)
{
    if (index < 0 || index >= m_offers.size() || m_built[index])
        return;
    QWidget *page = buildPage(m_offers[index]);
    QWidget *old = m_pages->widget(index);
    // Inserting pushes the placeholder to index + 1, and removing it moves the later pages back.
    // With three offers and index 1, the stack briefly holds four widgets and then three again,
    // with the new page at 1.
    m_pages->insertWidget(index, page);
    m_pages->removeWidget(old);
    // removeWidget() takes the placeholder out of the stack but does not delete it.
    old->deleteLater();
    m_built[index] = page;
    m_swipe->watch(page);
    // Mouse events go to the innermost widget under the pointer, so the page's descendants are
    // watched too. Widgets added to a page later would need the same.
    for (QWidget *w : page->findChildren<QWidget *>())
        m_swipe->watch(w);
}

// The one way to change the page. An index out of range is ignored, which lets callers pass
// m_current plus or minus 1 without checking.
void SpecialOfferPopup::setCurrentPage(int index)
{
    if (index < 0 || index >= m_offers.size())
        return;
    // Built before the switch, so the empty placeholder is not what the user sees, and before
    // refreshChips(), which fills in the new page's code.
    ensurePage(index);
    m_current = index;
    m_copied = false; // a new page never shows another page's "Copied"
    m_pages->setCurrentIndex(index);
    refreshChips();
    refreshDots();
}

void SpecialOfferPopup::refreshDots()
{
    // The dots exist only when there are several offers.
    if (!m_dots)
        return;
    int i = 0;
    // The children come back in the order they were added, so the counter is the page index. From
    // page 0 to page 1, dot 0 shrinks, dot 1 grows and the others return early.
    for (Dot *dot : m_dots->findChildren<Dot *>())
        dot->setActive(i++ == m_current);
}

// Updates the code chips on all pages built so far. They share the single m_copied flag, which is
// sufficient because a page change clears it.
void SpecialOfferPopup::refreshChips()
{
    for (QPushButton *chip : m_pages->findChildren<QPushButton *>(QStringLiteral("codeChip"))) {
        auto *state = chip->findChild<QLabel *>(QStringLiteral("copyState"));
        auto *icon = chip->findChild<GlassIconLabel *>(QStringLiteral("copyIcon"));
        auto *code = chip->findChild<QLabel *>(QStringLiteral("codeText"));
        const QColor color = m_copied ? Tokens::Prompts::mint : Tokens::Prompts::copyGrey;
        state->setText(m_copied ? QStringLiteral("Copied") : QStringLiteral("Copy"));
        Glass::styleLabel(state, 13, QFont::DemiBold, color);
        icon->setIcon(m_copied ? Icons::checkCircle : Icons::contentCopy);
        icon->setColor(color);
        const QString full = code->property("fullText").toString();
        // Shortened afresh from the stored code, so characters return when the popup grows. The
        // minimum of 40 covers a label that has not been laid out yet.
        code->setText(code->fontMetrics().elidedText(full, Qt::ElideRight, qMax(40, code->width())));
    }
}

QCoro::Task<> SpecialOfferPopup::copy(QString code)
{
    QPointer<SpecialOfferPopup> self(this);
    QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard)
        co_return;
    clipboard->setText(code);
    // Setting the clipboard emits change signals whose slots may run at once, so the popup is
    // tested again before its members are used.
    if (!self || isDone())
        co_return;
    m_copied = true;
    refreshChips();
    m_copyReset.start(2000); // restarts a pending reset
}

bool SpecialOfferPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pages) {
        // A sideways wheel turns the page, as a page view does.
        if (event->type() == QEvent::Wheel) {
            // Qt gives wheel angles in eighths of a degree, and a common notch is 120, so 60 is
            // half a notch. Smaller steps are ignored; -120 goes to the next page and 120 to the
            // previous one.
            const int dx = static_cast<QWheelEvent *>(event)->angleDelta().x();
            if (qAbs(dx) >= 60)
                setCurrentPage(m_current + (dx < 0 ? 1 : -1));
        } else if (event->type() == QEvent::Resize) {
            // The code labels' room changes with the page area, so the codes must be shortened
            // again.
            refreshChips();
        }
    }
    // Nothing is consumed here; the base class decides what happens to the event, including for
    // other watched objects.
    return PromptOverlay::eventFilter(watched, event);
}

void SpecialOfferPopup::paintEvent(QPaintEvent *event)
{
    PromptOverlay::paintEvent(event);
    QPainter p(this);
    // Drawn after the base class has painted, so the shadows lie on top of its background, and
    // limited to the region being repainted.
    Glass::paintShadowsOn(this, p, event->region());
}

void SpecialOfferPopup::resizeEvent(QResizeEvent *event)
{
    m_behind.setSize(size());
    PromptOverlay::resizeEvent(event);
}

// Centres a card at most 420 wide, keeping 22 free at each side and 24 above and below: an area of
// 400 by 700 gives a width of 356 and at most 652 in height.
QRect SpecialOfferPopup::panelGeometry(const QRect &area) const
{
    const int width = qMin(420, area.width() - 44);
    // Has a side effect despite the const: the page area's height follows the window. It must be
    // set before the size hint is read below, because the hint includes it.
    m_pages->setFixedHeight(int(pageAreaHeight(area.height())));
    QWidget *p = panel();
    const int height = qMin(p->sizeHint().height(), area.height() - 48);
    QRect r(0, 0, width, height);
    r.moveCenter(area.center());
    return r;
}

// Gives "view_all" when the user wants to see the offers. Closing or dismissing leaves an invalid
// value, which converts to an empty string.
QCoro::Task<QString> SpecialOfferPopup::ask(QWidget *context, QList<SpecialOffer> offers)
{
    const QVariant value = co_await PromptOverlay::run(new SpecialOfferPopup(context, std::move(offers)));
    co_return value.toString();
}

#include "moc_special_offer_popup.cpp"
