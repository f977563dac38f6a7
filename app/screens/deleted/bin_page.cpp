#include "screens/deleted/bin_page.h"
#include "ui/drawn_texts.h"
#include "ui/lists/list_failure.h"

#include "core/clock.h"
#include "screens/deleted/bin_calls.h"
#include "screens/deleted/bin_card.h"
#include "ui/bin_tabs/bin_values.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/lists/list_states.h"
#include "ui/navigator.h"
#include "ui/page_banner.h"
#include "ui/site/product_strip.h"
#include "ui/session_end.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kPageRed{0xDC, 0x35, 0x45};
const QColor kPageTeal{0x17, 0xA2, 0xB8};
const QColor kPageAmber{0xB7, 0x79, 0x00};
const QColor kPageInk{0x21, 0x25, 0x29};
constexpr int kBinBatch = 24; // cards built at a time, as the list scrolls
constexpr int kTabPadding = 6; // inside the tab bar, and between scrolling tabs

// A tab: its icon, label and count, filled with the bin's colours when chosen.
class BinTabButton : public QAbstractButton
{
public:
    BinTabButton(const BinTab &tab, QColor from, QColor to, QWidget *parent)
        : QAbstractButton(parent), m_icon(tab.icon), m_from(from), m_to(to)
    {
        setText(tab.label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("binTab_") + tab.key);
    }
    void setCount(int count)
    {
        m_count = count;
        update();
    }
    int count() const { return m_count; }
    QSize sizeHint() const override { return {qMax(92, minimumSizeHint().width()), 68}; }
    // The label at its smallest size, whole (the tab bar scrolls).
    QSize minimumSizeHint() const override { return {QFontMetrics(labelFont(kSmallestLabel)).horizontalAdvance(text()) + 10, 68}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        const bool on = isChecked();
        if (on) {
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, m_from);
            g.setColorAt(1, m_to);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(r, 10, 10);
        } else if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 10));
            p.drawRoundedRect(r, 10, 10);
        }
        QColor ink = on ? Qt::white : kPageInk;
        if (!on)
            ink.setAlphaF(0.7);
        MaterialIcon(m_icon).paint(p, QRectF(r.center().x() - 10, r.top() + 4, 20, 20), ink, 20);
        QFont f = labelFont(labelPx());
        p.setFont(f);
        p.setPen(ink);
        const QString shown = QFontMetrics(f).elidedText(text(), Qt::ElideRight, int(r.width()) - 6);
        p.drawText(QRectF(r.left(), r.top() + 26, r.width(), 16), Qt::AlignCenter, shown);
        // A tab whose list failed counts nothing: a dash, never an old count.
        const QString n = m_count < 0 ? QStringLiteral("–") : QString::number(m_count);
        QFont small = f;
        small.setPixelSize(10);
        small.setWeight(QFont::Bold);
        p.setFont(small);
        const qreal w = qMax<qreal>(20, QFontMetrics(small).horizontalAdvance(n) + 10);
        const QRectF pill(r.center().x() - w / 2, r.top() + 44, w, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? QColor(255, 255, 255, 60) : kPageRed);
        p.drawRoundedRect(pill, 7.5, 7.5);
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, n);
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
    void resizeEvent(QResizeEvent *event) override
    {
        QAbstractButton::resizeEvent(event);
        // What the label needs at the size it is drawn, and where it may go.
        const QFontMetrics fm(labelFont(labelPx()));
        const QRect box = rect().adjusted(5, 28, -5, 0);
        DrawnTexts::tell(this, {{text(), QSize(fm.horizontalAdvance(text()), fm.height()), QRect(box.topLeft(), QSize(box.width(), 16))}});
    }

private:
    static constexpr int kSmallestLabel = 9;
    // The label shrinks to fit its tab before anything is cut.
    int labelPx() const
    {
        const int room = width() - 4 - 6;
        int px = 12;
        for (; px > kSmallestLabel; --px)
            if (QFontMetrics(labelFont(px)).horizontalAdvance(text()) <= room)
                break;
        return px;
    }
    QFont labelFont(int px) const
    {
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        f.setPixelSize(px);
        return f;
    }
    char16_t m_icon;
    QColor m_from, m_to;
    int m_count = 0;
};

// A pale box in a colour with an icon and words: the 30-day note, and the
// open tab's count as a small pill.
class BinTint : public QWidget
{
public:
    struct Look
    {
        int icon = 20;
        QMargins margins{12, 10, 12, 10};
        qreal radius = 10;
        Tokens::TextStyle text = Tokens::Type::caption;
        bool wrap = true;
    };
    BinTint(char16_t icon, const QString &words, QColor ink, const Look &look, const QString &name, QWidget *parent)
        : QWidget(parent), m_ink(ink), m_radius(look.radius)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(look.margins);
        row->setSpacing(look.wrap ? 10 : 4);
        auto *mark = new QLabel(this);
        mark->setPixmap(Icons::pixmap(MaterialIcon(icon), ink, look.icon, devicePixelRatioF()));
        row->addWidget(mark, 0, look.wrap ? Qt::AlignTop : Qt::AlignVCenter);
        m_label = new QLabel(words, this);
        m_label->setWordWrap(look.wrap);
        m_label->setObjectName(name);
        Theme::setText(m_label, look.text, ink);
        row->addWidget(m_label, 1);
    }
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_ink;
        fill.setAlpha(22);
        QColor edge = m_ink;
        edge.setAlpha(120);
        p.setPen(QPen(edge, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    QColor m_ink;
    qreal m_radius;
    QLabel *m_label = nullptr;
};

// The dialogs' title icons: green to restore and for a success, red for a failure.
const QColor kDialogGreen{0x28, 0xA7, 0x45}, kDialogRed{0xDC, 0x35, 0x45};

// Which of a restore's keys no record has: every Restore is off, none is running.
const QString kWaitingKey = QStringLiteral("waiting");

// The room around and between the page's parts, by the window's width.
int binGutter(int width)
{
    return width < 400 ? 12 : width < 700 ? 14 : 20;
}

// The tab bar's white rounded box.
class BinBox : public QWidget
{
public:
    explicit BinBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xE6, 0xEB, 0xF0), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// A dialog's button in a role of the application sheet: green to restore,
// red for a failure, plain text to cancel.
QPushButton *binDialogButton(const QString &label, const QString &name, const QString &role)
{
    auto *b = new QPushButton(label);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumWidth(96);
    Theme::setStyleRole(b, role);
    return b;
}

} // namespace

BinPage::BinPage(BinSetup setup, QString userId, QString email, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
    , m_userId(std::move(userId))
    , m_email(std::move(email))
    , m_calls(this, BinCalls::listTexts())
{
    // Named as its screen, as every page opened by name is.
    setObjectName(m_setup.screenName.isEmpty() ? QStringLiteral("binPage") : m_setup.screenName);
    m_frame = FormPageFrame::fill(this, m_setup.title);
    m_frame->header()->titleLabel()->setAlignment(Qt::AlignCenter);
    // The title bar in the bin's own colour.
    Tokens::Accent bar = Tokens::Records::blue;
    bar.strong = bar.bright = m_setup.bandStart;
    m_frame->setAccent(bar);
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    m_refresh = new QToolButton(m_frame->header());
    m_refresh->setObjectName(QStringLiteral("binRefresh"));
    m_refresh->setToolTip(QStringLiteral("Refresh"));
    m_refresh->setIcon(Icons::icon(MaterialIcon(0xe5d5), Qt::white, 24));
    m_refresh->setIconSize(QSize(24, 24));
    m_refresh->setAutoRaise(true);
    m_refresh->setCursor(Qt::PointingHandCursor);
    connect(m_refresh, &QToolButton::clicked, this, &BinPage::reload);
    m_frame->header()->addTrailing(m_refresh);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *strip = new ProductStrip(m_setup.bandStart, {}, body);
    BinTint::Look pill;
    pill.icon = 16;
    pill.margins = {10, 4, 12, 4};
    pill.radius = 13;
    pill.text = Tokens::TextStyle{13, QFont::DemiBold};
    pill.wrap = false;
    auto *badge = new BinTint(0xe92e, QString(), kPageAmber, pill, QStringLiteral("binCount"), strip); // delete_outline
    m_count = badge->label();
    // A failed tab has no count: its pill goes, and the strip keeps its place.
    m_countPill = badge;
    QSizePolicy kept = badge->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    badge->setSizePolicy(kept);
    strip->addTrailing(badge);
    column->addWidget(strip);

    // Below the strip, one column: at most 1200 wide, centred, on a wide window.
    m_content = new QWidget(body);
    m_content->setObjectName(QStringLiteral("binColumn"));
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    // The column grows to its limit; what is left goes to both sides.
    auto *centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    centred->setSpacing(0);
    centred->addStretch(0);
    centred->addWidget(m_content, 1);
    centred->addStretch(0);
    column->addLayout(centred, 1);

    auto *inner = new QVBoxLayout;
    m_inner = inner;
    auto *tabBox = new BinBox(m_content);
    auto *tabBoxLayout = new QVBoxLayout(tabBox);
    tabBoxLayout->setContentsMargins(0, 0, 0, 0);
    m_tabScroll = new QScrollArea(tabBox);
    m_tabScroll->setObjectName(QStringLiteral("binTabs"));
    m_tabScroll->setFrameShape(QFrame::NoFrame);
    Theme::setStyleRole(m_tabScroll, QStringLiteral("formScroll"));
    m_tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tabScroll->setFixedHeight(86);
    m_tabBar = new QWidget(m_tabScroll);
    auto *tabRow = new QHBoxLayout(m_tabBar);
    tabRow->setContentsMargins(kTabPadding, kTabPadding, kTabPadding, kTabPadding);
    tabRow->setSpacing(6);
    Theme::setStyleRole(m_tabBar, QStringLiteral("formScrollPage"));
    m_tabScroll->setWidget(m_tabBar);
    m_tabScroll->setWidgetResizable(true);
    tabBoxLayout->addWidget(m_tabScroll);
    inner->addWidget(tabBox);

    m_alert = new PageBanner(5000, m_content);
    m_alert->setObjectName(QStringLiteral("binAlert"));
    inner->addWidget(m_alert);
    inner->addWidget(new BinTint(0xe88f, QStringLiteral("Deleted records are kept for 30 days. Restore them anytime before permanent deletion."),
                                 kPageTeal, {}, QStringLiteral("binInfo"), m_content));
    content->addLayout(inner);

    m_tabs = new QStackedWidget(m_content);
    content->addWidget(m_tabs, 1);

    for (const BinTab &t : m_setup.tabs) {
        Tab &tab = m_state[t.key];
        auto *button = new BinTabButton(t, m_setup.bandStart, m_setup.bandEnd, m_tabBar);
        tab.button = button;
        tabRow->addWidget(button);
        const QString key = t.key;
        connect(button, &QAbstractButton::clicked, this, [this, key] { openTab(key); });

        tab.stack = new QStackedWidget(m_tabs);
        tab.stack->addWidget(new BinSkeleton(
            [this, key] {
                BinSkeleton::Look look;
                look.from = m_setup.bandStart;
                look.to = m_setup.bandEnd;
                if (const BinTab *t = m_setup.tab(key))
                    look.cardHeight = cardHeight(*t);
                look.gutter = binGutter(width());
                return look;
            },
            tab.stack));
        tab.scroll = new QScrollArea;
        tab.scroll->setObjectName(QStringLiteral("binList_") + key);
        tab.scroll->setFrameShape(QFrame::NoFrame);
        tab.scroll->setWidgetResizable(true);
        tab.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tab.grid = new QWidget;
        // The page's colour behind the cards.
        Theme::setStyleRole(tab.scroll, QStringLiteral("formScroll"));
        Theme::setStyleRole(tab.grid, QStringLiteral("formScrollPage"));
        tab.layout = new QGridLayout(tab.grid);
        tab.layout->setAlignment(Qt::AlignTop);
        tab.scroll->setWidget(tab.grid);
        connect(tab.scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, key](int value) {
            const QScrollBar *bar = m_state[key].scroll->verticalScrollBar();
            if (value >= bar->maximum() - 200)
                addMoreCards(key);
        });
        ListTexts texts;
        texts.empty = t.emptyTitle;
        texts.emptyHint = t.emptyMessage;
        texts.emptyRetry = QStringLiteral("Refresh");
        texts.emptyIcon = t.emptyIcon ? t.emptyIcon : t.icon;
        texts.clearSearch.clear();
        texts.emptyName = QStringLiteral("binEmpty");
        texts.retryName = QStringLiteral("binRetry");
        tab.states = new ListStates(tab.scroll, texts, tab.stack);
        // Refresh and Retry in the bin's own colour.
        for (QPushButton *button : {tab.states->emptyRetryButton(), tab.states->retryButton()}) {
            if (!button)
                continue;
            Theme::setStyleRole(button, QStringLiteral("promptFilled"));
            Theme::setRoleColors(button, m_setup.bandStart, m_setup.bandStart.lighter(135));
            button->setMinimumHeight(44);
        }
        if (QPushButton *refresh = tab.states->emptyRetryButton()) {
            refresh->setIcon(Icons::icon(MaterialIcon(0xe5d5), Qt::white, 18)); // refresh
            refresh->setIconSize({18, 18});
        }
        connect(tab.states, &ListStates::retryRequested, this, [this, key] {
            m_state[key].state = TabState::Loading;
            m_state[key].stack->setCurrentIndex(0);
            load(key);
        });
        tab.stack->addWidget(tab.states);
        m_tabs->addWidget(tab.stack);
    }
    m_frame->setBody(body);
    applyMeasures();

    const QString first = m_setup.tab(m_setup.firstTab) ? m_setup.firstTab
                          : m_setup.tabs.isEmpty()        ? QString()
                                                          : m_setup.tabs.first().key;
    openTab(first);
    connect(m_frame, &FormPageFrame::firstShown, this, &BinPage::reload);
}

BinPage::TabState BinPage::state(const QString &tab) const
{
    return m_state.value(tab).state;
}

QList<QJsonObject> BinPage::records(const QString &tab) const
{
    return m_state.value(tab).records;
}

QList<BinCard *> BinPage::cards() const
{
    return m_state.value(m_open).cards;
}

ListStates *BinPage::states(const QString &tab) const
{
    return m_state.value(tab).states;
}

QAbstractButton *BinPage::tabButton(const QString &tab) const
{
    return m_state.value(tab).button;
}

QString BinPage::countText() const
{
    return m_count->text();
}

void BinPage::openTab(const QString &key)
{
    if (!m_state.contains(key))
        return;
    m_open = key;
    for (auto it = m_state.begin(); it != m_state.end(); ++it)
        it->button->setChecked(it.key() == key);
    m_tabs->setCurrentWidget(m_state[key].stack);
    showTab(key);
    updateCounts();
}

void BinPage::reload()
{
    // No signed-in account: the session is over, nothing is asked for.
    if (m_userId.isEmpty()) {
        SessionEnd::loseSession(this);
        return;
    }
    m_alert->hide();
    for (const BinTab &t : m_setup.tabs) {
        Tab &tab = m_state[t.key];
        tab.state = TabState::Loading;
        tab.stack->setCurrentIndex(0);
        load(t.key);
    }
}

QCoro::Task<> BinPage::load(QString key)
{
    const BinTab *tab = m_setup.tab(key);
    if (!tab)
        co_return;
    CallOptions options;
    options.slot = QStringLiteral("list:") + key;
    options.showErrors = false;
    // A 429's wait keeps the tab's own Retry and Refresh off.
    const Tab &asking = m_state[key];
    options.busy = {asking.states->retryButton(), asking.states->emptyRetryButton()};
    const CallShape shape = BinCalls::shape(m_setup);
    CallInput input = BinCalls::listInput(*tab, m_userId, m_email);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(shape, std::move(input), options);
    if (outcome.dropped)
        co_return;
    Tab &state = m_state[key];
    if (outcome.value) {
        const QJsonValue list = outcome.value->value(tab->answerKey);
        if (list.isArray() || list.isUndefined() || list.isNull()) {
            state.records.clear();
            for (const QJsonValue &v : list.toArray())
                if (v.isObject())
                    state.records.append(v.toObject());
            state.state = TabState::Loaded;
            state.outdated = false;
        } else {
            failed(state, ApiErrors::unreadable(m_calls.texts(), QStringLiteral("the tab's records are no list"), outcome.failure.status), false);
        }
    } else {
        failed(state, outcome.failure.message, outcome.failure.kind == Failure::Kind::RateLimited);
    }
    showTab(key);
    updateCounts();
    emit tabSettled(key);
}

void BinPage::showTab(const QString &key)
{
    Tab &tab = m_state[key];
    // Placeholders while the list loads, and while a restore that reloads it runs.
    const bool waiting = tab.state == TabState::Loading || key == m_masked;
    tab.stack->setCurrentIndex(waiting ? 0 : 1);
    if (waiting || tab.state == TabState::Failed)
        return; // a failure's states view already says why
    if (tab.records.isEmpty())
        tab.states->showEmpty();
    else
        tab.states->showContent();
    // A tab not shown builds its cards as it is opened: every tab answers at
    // once, and the open one's cards are not to wait behind the others'.
    if (key == m_open)
        rebuildCards(key);
}

int BinPage::columns() const
{
    const int w = m_tabs->width();
    return w >= 1100 ? 3 : w >= 700 ? 2 : 1;
}

int BinPage::cardHeight(const BinTab &tab) const
{
    const int cap = qMax(360, window()->height() - 300);
    return qMin(tab.cardHeight, cap);
}

void BinPage::rebuildCards(const QString &key)
{
    Tab &tab = m_state[key];
    for (BinCard *card : std::as_const(tab.cards))
        card->deleteLater();
    tab.cards.clear();
    if (key == m_open)
        m_builtColumns = columns();
    addMoreCards(key);
}

void BinPage::addMoreCards(const QString &key)
{
    Tab &tab = m_state[key];
    const BinTab *setup = m_setup.tab(key);
    if (!setup || tab.state != TabState::Loaded)
        return;
    const int cols = columns();
    const int labelWidth = width() < 400 ? 0 : width() < 700 ? 112 : 130;
    const int height = cardHeight(*setup);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    const int end = qMin<int>(tab.records.size(), tab.cards.size() + kBinBatch);
    for (int i = tab.cards.size(); i < end; ++i) {
        const QJsonObject &record = tab.records.at(i);
        auto *card = new BinCard(m_setup, *setup, record, now, labelWidth, BinValues::pictureOf(m_setup, *setup, record), tab.grid);
        card->setFixedHeight(height);
        card->showRestoring(m_restoring);
        connect(card, &BinCard::restoreAsked, this, &BinPage::askRestore);
        connect(card, &BinCard::fileAsked, this,
                [this](const QJsonObject &, const QString &stored, const QString &title, bool pdf) { openFile(stored, title, pdf); });
        tab.layout->addWidget(card, i / cols, i % cols);
        tab.cards.append(card);
    }
    for (int c = 0; c < 3; ++c)
        tab.layout->setColumnStretch(c, c < cols ? 1 : 0);
}

void BinPage::failed(Tab &state, const QString &message, bool rateLimited)
{
    // Records of the tab shown before stay, with their count, and the
    // banner says why; with none, the error view (and no count) does.
    const bool shown = !state.records.isEmpty() && !state.outdated;
    state.outdated = false;
    const ListFailure::Outcome out = ListFailure::decide(this, message, shown,
                                                         [this](const QString &words) { m_alert->showError(words); });
    if (out.keepRows) {
        state.state = TabState::Loaded;
        return;
    }
    state.records.clear();
    state.state = TabState::Failed;
    state.states->showError(out.errorView);
    if (rateLimited)
        m_alert->showError(out.words);
}

void BinPage::updateCounts()
{
    for (auto it = m_state.begin(); it != m_state.end(); ++it)
        static_cast<BinTabButton *>(it->button)->setCount(it->state == TabState::Failed ? -1 : int(it->records.size()));
    const Tab &open = m_state.value(m_open);
    const int n = open.records.size();
    m_countPill->setVisible(open.state != TabState::Failed);
    if (open.state == TabState::Failed)
        m_count->clear();
    else
        m_count->setText(width() < 400 ? QString::number(n) : QString::number(n) + QStringLiteral(" Deleted"));
}

int BinPage::contentWidth() const
{
    return width() >= 700 ? qMin(width(), 1200) : width();
}

void BinPage::applyMeasures()
{
    const int g = binGutter(width());
    m_content->setMaximumWidth(width() >= 700 ? 1200 : QWIDGETSIZE_MAX);
    // The tab bar has the gutter around it, less below.
    m_inner->setContentsMargins(g, g, g, 0);
    m_inner->setSpacing(int(0.6 * g));
    for (Tab &tab : m_state) {
        tab.layout->setContentsMargins(g, g, g, g);
        tab.layout->setSpacing(g);
        // The empty view's Refresh: 200 wide on a wide window, else across.
        tab.states->setEmptyRetryWidth(width() >= 700 ? 200 : 0);
    }
}

void BinPage::layoutTabs()
{
    const int n = m_setup.tabs.size();
    if (n == 0)
        return;
    const int minimum = width() >= 700 ? m_setup.tabWidth : m_setup.narrowTabWidth;
    // The bar's inner width, from the page's: the scroll area's own may not be laid out yet.
    const int room = contentWidth() - 2 * binGutter(width()) - 2 * kTabPadding;
    const bool fits = room >= minimum * n;
    // The tabs are lower on a compact window.
    const int tabHeight = width() < 400 ? 62 : 68;
    m_tabScroll->setFixedHeight(tabHeight + 18);
    for (const BinTab &t : m_setup.tabs) {
        QAbstractButton *b = m_state[t.key].button;
        b->setFixedHeight(tabHeight);
        // Scrolling tabs take their width, or what their label needs when more.
        const int own = qMax(minimum, b->minimumSizeHint().width());
        b->setMinimumWidth(fits ? 0 : own);
        b->setMaximumWidth(fits ? QWIDGETSIZE_MAX : own);
        b->setSizePolicy(fits ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

void BinPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyMeasures();
    layoutTabs();
    updateCounts();
    if (columns() != m_builtColumns && !m_open.isEmpty())
        showTab(m_open);
}

void BinPage::askRestore(const QJsonObject &record)
{
    if (!m_restoring.isEmpty() || BinValues::restoreKey(*m_setup.tab(m_open), record).isEmpty())
        return;
    restore(record);
}

QCoro::Task<> BinPage::restore(QJsonObject record)
{
    const QString key = m_open;
    const BinTab *tab = m_setup.tab(key);
    if (!tab)
        co_return;
    const std::optional<CallInput> input = BinCalls::restoreInput(*tab, record, m_userId, m_email);
    if (!input)
        co_return;
    const QString restoreKey = BinValues::restoreKey(*tab, record);
    // The confirmation.
    auto *words = new QLabel(BinValues::confirmation(*tab, record));
    words->setWordWrap(true);
    words->setObjectName(QStringLiteral("binConfirmText"));
    auto *cancel = binDialogButton(QStringLiteral("Cancel"), QStringLiteral("binCancel"), QStringLiteral("dialogButton"));
    auto *ok = binDialogButton(QStringLiteral("Restore"), QStringLiteral("binConfirm"), QStringLiteral("successFilled"));
    GlassDialog *confirm = openGlassDialog(this, QStringLiteral("Confirm Restore"), words, {cancel, ok},
                                           {MaterialIcon(0xe929), kDialogGreen}); // restore
    confirm->setObjectName(QStringLiteral("binConfirmDialog"));
    connect(cancel, &QPushButton::clicked, confirm, [confirm] { confirm->done(false); });
    connect(ok, &QPushButton::clicked, confirm, [confirm] { confirm->done(true); });
    const auto watch = m_calls.watch();
    const std::optional<bool> yes = co_await awaitGlassDialog<bool>(confirm);
    if (!watch || !yes || !*yes || !m_restoring.isEmpty())
        co_return;

    m_restoring = restoreKey;
    for (BinCard *card : m_state[key].cards)
        card->showRestoring(m_restoring);
    const bool reloads = m_setup.afterRestore == BinSetup::AfterRestore::Reload;
    if (reloads) {
        m_masked = key;
        showTab(key);
    }
    CallOptions options;
    options.slot = QStringLiteral("restore");
    options.showErrors = false;
    options.texts = BinCalls::restoreTexts(*tab);
    const CallShape shape = BinCalls::shape(m_setup);
    CallInput sent = *input;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(shape, std::move(sent), options);
    if (outcome.dropped)
        co_return;
    if (reloads) {
        m_masked.clear();
        showTab(key);
    }
    bool restored = false;
    QString message;
    if (outcome.value) {
        restored = true;
        message = outcome.value->value(QStringLiteral("message")).toString();
        if (message.trimmed().isEmpty())
            message = tab->restored;
    }
    if (outcome.value && !reloads) {
        // The record leaves its list (one told apart by table only from its own).
        Tab &state = m_state[key];
        const std::optional<qint64> id = BinValues::idOf(record);
        const QString table = BinValues::textOf(record.value(QStringLiteral("table")));
        for (qsizetype i = state.records.size() - 1; i >= 0; --i) {
            const QJsonObject &r = state.records.at(i);
            if (BinValues::idOf(r) == id && (tab->tableField.isEmpty() || BinValues::textOf(r.value(QStringLiteral("table"))) == table))
                state.records.removeAt(i);
        }
        updateCounts();
        if (key == m_open)
            showTab(key);
        else
            rebuildCards(key);
    } else if (!outcome.value) {
        message = outcome.failure.message;
    }
    // The result, then the next restore may start.
    auto *text = new QLabel(message);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("binResultText"));
    auto *done = binDialogButton(QStringLiteral("OK"), QStringLiteral("binResultOk"),
                                 restored ? QStringLiteral("successFilled") : QStringLiteral("dangerFilled"));
    const GlassTitleIcon mark = restored ? GlassTitleIcon{MaterialIcon(0xe86c), kDialogGreen}  // check circle
                                         : GlassTitleIcon{MaterialIcon(0xe000), kDialogRed}; // error
    GlassDialog *result = openGlassDialog(this, restored ? QStringLiteral("Success") : QStringLiteral("Error"), text, {done}, mark);
    result->setObjectName(QStringLiteral("binResultDialog"));
    connect(done, &QPushButton::clicked, result, [result] { result->done(true); });
    const auto after = m_calls.watch();
    co_await awaitGlassDialog<bool>(result);
    if (!after)
        co_return;
    if (restored && reloads) {
        // The record goes when its list, asked again, no longer holds it.
        Tab &state = m_state[key];
        state.state = TabState::Loading;
        state.outdated = true;
        showTab(key);
        load(key);
    }
    if (outcome.failure.kind == Failure::Kind::RateLimited && outcome.failure.retryAfterSeconds) {
        // Every Restore stays off for the wait the server asked for.
        m_restoring = kWaitingKey;
        for (BinCard *card : m_state[m_open].cards)
            card->showRestoring(m_restoring);
        const auto waiting = m_calls.watch();
        co_await Timing::sleep(qint64(*outcome.failure.retryAfterSeconds) * 1000);
        if (!waiting)
            co_return;
    }
    m_restoring.clear();
    for (BinCard *card : m_state[m_open].cards)
        card->showRestoring(m_restoring);
    emit restoreEnded(restored);
}

DocumentViewer *BinPage::openFile(const QString &stored, const QString &title, bool pdf)
{
    const QString path = BinValues::filePath(m_setup, stored);
    DocumentViewer::Options o;
    o.title = title;
    o.sizing = ViewerOverlay::Frame::Sizing{};
    o.bar = {52, 16, 6, {15, QFont::DemiBold}, Tokens::TextStyle{14, QFont::DemiBold}, pdf ? Icons::pictureAsPdf : Icons::image};
    o.name = stored.section(QLatin1Char('/'), -1).section(QLatin1Char('?'), 0, 0);
    o.pdf = DocumentViewer::PdfPlace::Inline;
    o.barStart = m_setup.bandStart;
    o.barEnd = m_setup.bandEnd;
    o.fetchTexts.statusFormat = QStringLiteral("Failed to load file. It may have been deleted.");
    o.cover = m_frame->body(); // the bar's back and Refresh stay usable
    o.backdrop = QColor(0, 0, 0, 217); // black at 85 %
    // A white panel: the bin's placeholder bars while loading, grey words,
    // Retry in the bin's dark colour; a picture on black.
    o.look.card = Qt::white;
    o.look.pictureArea = Qt::black;
    o.look.messageIcon = Tokens::outline;
    o.look.messageIconSize = 64;
    o.look.messageText = Tokens::mutedText;
    o.look.messageStyle = Tokens::TextStyle{15};
    o.look.retry = DocumentViewer::Look::Retry::Filled;
    o.look.retryColor = m_setup.bandStart;
    o.look.retryIcon = true;
    o.look.loadingSweep = BinSkeleton::binSweep();
    o.look.loadingMargin = [page = QPointer<BinPage>(this)] { return page ? binGutter(page->width()) : 16; };
    if (path.isEmpty()) {
        // Nothing the session may fetch: said as an unsupported file.
        o.bytes = QByteArray();
    } else {
        o.path = path;
    }
    return DocumentViewer::open(this, o);
}

#include "moc_bin_page.cpp"
