#include "screens/deleted/bin_page.h"
#include "ui/drawn_texts.h"
#include "ui/lists/list_failure.h"

#include "core/clock.h"
#include "screens/deleted/bin_button.h"
#include "screens/deleted/bin_calls.h"
#include "screens/deleted/bin_card.h"
#include "ui/bin_tabs/bin_values.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/glass/glass_style.h"
#include "ui/icons.h"
#include "ui/lists/list_states.h"
#include "ui/navigator.h"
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
#include <QPointer>
#include <QPushButton>
#include <QtMath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

// One record of a tab's list (an expense told apart by table only from its own).
bool sameRecord(const BinTab &tab, const QJsonObject &a, const QJsonObject &b)
{
    return BinValues::idOf(a) == BinValues::idOf(b)
        && (tab.tableField.isEmpty()
            || BinValues::textOf(a.value(QStringLiteral("table"))) == BinValues::textOf(b.value(QStringLiteral("table"))));
}

const QColor kPageRed{0xDC, 0x35, 0x45};
const QColor kPageTeal{0x17, 0xA2, 0xB8};
const QColor kPageAmber{0xB7, 0x79, 0x00};
const QColor kPageInk{0x21, 0x25, 0x29};
constexpr int kBinBatch = 24; // cards built at a time, as the list scrolls
constexpr int kTabPadding = 6; // inside the tab bar, and between scrolling tabs

// A tab: its icon, label and count, filled with the bin's colours when chosen.
// The label is drawn at its size and scaled down to fit its tab when wider.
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
        tellLabel();
        update();
    }
    int count() const { return m_count; }
    // A tab whose list failed counts nothing: a dash, never an old count.
    QString countText() const { return m_count < 0 ? QStringLiteral("–") : QString::number(m_count); }
    // Icon and label one size smaller on a compact window.
    void setCompact(bool compact)
    {
        if (m_compact == compact)
            return;
        m_compact = compact;
        tellLabel();
        update();
    }
    // How much the label is scaled down to fit (1: not at all).
    qreal labelScale() const
    {
        const qreal room = labelRoom();
        const qreal needed = QFontMetricsF(labelFont()).horizontalAdvance(text());
        return needed <= room || needed <= 0 ? 1.0 : room / needed;
    }
    QSize sizeHint() const override { return {92, 68}; }
    QSize minimumSizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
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
        const int icon = m_compact ? 18 : 20;
        MaterialIcon(m_icon).paint(p, QRectF(r.center().x() - icon / 2.0, r.top() + 4 + (20 - icon) / 2.0, icon, icon), ink, icon);
        const QFont f = labelFont();
        p.setFont(f);
        p.setPen(ink);
        const QRectF line(r.left(), r.top() + 26, r.width(), 16);
        const qreal scale = labelScale();
        p.save();
        p.translate(line.center());
        p.scale(scale, scale);
        const qreal w = QFontMetricsF(f).horizontalAdvance(text()) + 2;
        p.drawText(QRectF(-w / 2, -line.height() / 2 / scale, w, line.height() / scale), Qt::AlignCenter, text());
        p.restore();
        const QString n = countText();
        const QFont small = countFont();
        p.setFont(small);
        const QRectF pill = countPill(r);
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
        tellLabel();
    }

private:
    qreal labelRoom() const { return width() - 4 - 6; }
    // What the label takes as it is drawn, and where it may go.
    void tellLabel()
    {
        const QFontMetricsF fm(labelFont());
        const qreal scale = labelScale();
        const QRect box = rect().adjusted(5, 28, -5, 0);
        // The count in its pill too, so what the tab says can be read back.
        const QFontMetrics small(countFont());
        const QRectF pill = countPill(QRectF(rect()).adjusted(2, 2, -2, -2));
        DrawnTexts::tell(this, {{text(), QSize(qCeil(fm.horizontalAdvance(text()) * scale), qCeil(fm.height() * scale)),
                                 QRect(box.topLeft(), QSize(box.width(), 16))},
                                {countText(), QSize(small.horizontalAdvance(countText()), small.height()), pill.toAlignedRect()}});
    }
    QFont countFont() const
    {
        QFont small = labelFont();
        small.setPixelSize(10);
        small.setWeight(QFont::Bold);
        return small;
    }
    // Under the label, centred in the tab's inner box `r`.
    QRectF countPill(const QRectF &r) const
    {
        const qreal pw = qMax<qreal>(20, QFontMetrics(countFont()).horizontalAdvance(countText()) + 10);
        return QRectF(r.center().x() - pw / 2, r.top() + 44, pw, 15);
    }
    QFont labelFont() const
    {
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        f.setPixelSize(m_compact ? 11 : 12);
        return f;
    }
    char16_t m_icon;
    QColor m_from, m_to;
    int m_count = 0;
    bool m_compact = false;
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
        QColor under; // set: the pale fill is laid on this, so nothing shows through
    };
    BinTint(char16_t icon, const QString &words, QColor ink, const Look &look, const QString &name, QWidget *parent)
        : QWidget(parent), m_ink(ink), m_radius(look.radius), m_under(look.under)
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
        if (m_under.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_under);
            p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        }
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
    QColor m_under;
    QLabel *m_label = nullptr;
};

// The alert under the tab bar: a pale red box with its border, an error
// icon and the words in red. It floats over the 30-day note, so nothing
// moves under the pointer as it comes and goes; each message hides 5 s
// after it showed (an older one's time never hides a newer one).
class BinAlert : public BinTint
{
public:
    static Look look()
    {
        Look l;
        l.under = QColor(0xF5, 0xF7, 0xFA); // the page's own colour
        return l;
    }
    explicit BinAlert(QWidget *parent)
        : BinTint(0xe000, QString(), kPageRed, look(), QStringLiteral("binAlertText"), parent) // error
    {
        setObjectName(QStringLiteral("binAlert"));
        // Taller than its words over a note that wraps: the words stay beside the icon.
        label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        hide();
    }
    // The words a size larger than the page's body text.
    void setBodyPx(int px) { Theme::setText(label(), Tokens::TextStyle{qreal(px + 1)}, kPageRed); }
    void say(const QString &words)
    {
        label()->setText(words);
        show();
        raise();
        const quint64 serial = ++m_serial;
        QPointer<BinAlert> self(this);
        Timing::singleShot(5000, this, [self, serial] {
            if (self && self->m_serial == serial)
                self->hide();
        });
    }
    void clear()
    {
        ++m_serial;
        hide();
    }
    QString shownText() const { return isVisible() ? label()->text() : QString(); }

private:
    quint64 m_serial = 0;
};

BinAlert *alertOf(QWidget *alert)
{
    return static_cast<BinAlert *>(alert);
}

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

// The confirmation's Cancel: a plain text button in the bin's words' colour.
QPushButton *binCancelButton(QColor ink)
{
    auto *b = new QPushButton(QStringLiteral("Cancel"));
    b->setObjectName(QStringLiteral("binCancel"));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(96, 40);
    Theme::setStyleRole(b, QStringLiteral("dialogButton"));
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(ink.name()));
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
    m_main = body;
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
    m_tabScroll->viewport()->installEventFilter(this);
    tabBoxLayout->addWidget(m_tabScroll);
    inner->addWidget(tabBox);

    m_info = new BinTint(0xe88f, QStringLiteral("Deleted records are kept for 30 days. Restore them anytime before permanent deletion."),
                         kPageTeal, {}, QStringLiteral("binInfo"), m_content);
    inner->addWidget(m_info);
    content->addLayout(inner);
    // Out of the column: it lies over the note while it shows.
    m_alert = new BinAlert(m_content);
    m_info->installEventFilter(this);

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
        // A large light grey icon over a bold grey title.
        texts.emptyIconSize = 80;
        texts.emptyTitle = Tokens::TextStyle{16, QFont::Bold};
        texts.emptyTitleInk = QColor(0x75, 0x75, 0x75);
        texts.retryName = QStringLiteral("binRetry");
        tab.states = new ListStates(tab.scroll, texts, tab.stack);
        // Refresh and Retry in the bin's own colour.
        for (QPushButton *button : {tab.states->emptyRetryButton(), tab.states->retryButton()}) {
            if (!button)
                continue;
            Theme::setStyleRole(button, QStringLiteral("promptFilled"));
            Theme::setRoleColors(button, m_setup.bandStart, m_setup.bandStart.lighter(135));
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
    // While every list loads, the placeholder page stands in for the whole bin.
    m_pages = new QStackedWidget;
    m_placeholderPage = new BinSkeleton(
        [this] {
            BinSkeleton::Look look;
            look.from = m_setup.bandStart;
            look.to = m_setup.bandEnd;
            look.gutter = binGutter(width());
            look.page = true;
            look.tabHeight = width() < 400 ? 62 : 68;
            return look;
        },
        m_pages);
    m_placeholderPage->setObjectName(QStringLiteral("binPlaceholderPage"));
    m_pages->addWidget(m_placeholderPage);
    m_pages->addWidget(body);
    m_frame->setBody(m_pages);
    applyMeasures();
    showPage();

    const QString first = m_setup.tab(m_setup.firstTab) ? m_setup.firstTab
                          : m_setup.tabs.isEmpty()        ? QString()
                                                          : m_setup.tabs.first().key;
    openTab(first);
    connect(m_frame, &FormPageFrame::firstShown, this, &BinPage::reload);
}

BinPage::~BinPage()
{
    // The body goes after the page's own parts: nothing it says on its way
    // (the viewer closing, a list's range) is to reach them.
    if (m_viewer)
        disconnect(m_viewer, nullptr, this, nullptr);
    for (const Tab &tab : std::as_const(m_state))
        disconnect(tab.scroll->verticalScrollBar(), nullptr, this, nullptr);
    m_info->removeEventFilter(this);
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

QWidget *BinPage::alert() const
{
    return m_alert;
}

QString BinPage::alertText() const
{
    return alertOf(m_alert)->shownText();
}

bool BinPage::showsPlaceholderPage() const
{
    return m_pages->currentWidget() == m_placeholderPage;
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
    // Refresh clears the alert at once and shows the placeholder page.
    alertOf(m_alert)->clear();
    m_pendingAlert.clear();
    m_loadingAll = true;
    for (const BinTab &t : m_setup.tabs) {
        Tab &tab = m_state[t.key];
        tab.state = TabState::Loading;
        tab.stack->setCurrentIndex(0);
    }
    updateCounts();
    showPage();
    for (const BinTab &t : m_setup.tabs)
        load(t.key);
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
    // The bin shows once every list has come.
    if (m_loadingAll && std::none_of(m_state.cbegin(), m_state.cend(), [](const Tab &t) { return t.state == TabState::Loading; })) {
        m_loadingAll = false;
        showPage();
    }
    emit tabSettled(key);
}

void BinPage::showPage()
{
    const bool placeholders = m_loadingAll || m_restoreCovers;
    m_pages->setCurrentWidget(placeholders ? static_cast<QWidget *>(m_placeholderPage) : m_main);
    if (placeholders)
        return;
    followWindow();
    sayPendingAlert();
}

bool BinPage::alertCovered() const
{
    return m_loadingAll || m_restoreCovers || m_viewer;
}

void BinPage::alertWith(const QString &words)
{
    // Said where it can be seen: behind the placeholder page or the file
    // viewer it waits for the bin to show again.
    if (alertCovered()) {
        m_pendingAlert = words;
        return;
    }
    alertOf(m_alert)->say(words);
    placeAlert();
}

void BinPage::sayPendingAlert()
{
    if (alertCovered() || m_pendingAlert.isEmpty())
        return;
    alertWith(std::exchange(m_pendingAlert, QString()));
}

void BinPage::placeAlert()
{
    if (!m_info)
        return;
    const QRect note = m_info->geometry();
    // As high as the note at least, so none of the note shows under it.
    const int height = std::max({m_alert->heightForWidth(note.width()), m_alert->minimumSizeHint().height(), note.height()});
    m_alert->setGeometry(note.left(), note.top(), note.width(), height);
    m_alert->raise();
}

bool BinPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_info && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeAlert();
    if (watched == m_tabScroll->viewport() && event->type() == QEvent::Wheel) {
        // The wheel turned up or down goes to the page, not sideways through
        // the tabs; a sideways turn (or Shift) still moves them.
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->angleDelta().x() == 0 && !(wheel->modifiers() & Qt::ShiftModifier)) {
            wheel->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BinPage::showTab(const QString &key)
{
    Tab &tab = m_state[key];
    // Placeholders while the list loads.
    const bool waiting = tab.state == TabState::Loading;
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
    // From the page's own width: the lists may not be laid out yet (behind the placeholder page).
    const int w = contentWidth();
    return w >= 1100 ? 3 : w >= 700 ? 2 : 1;
}

int BinPage::cardHeight(const BinTab &tab) const
{
    const int cap = qMax(360, window()->height() - 300);
    return qMin(tab.cardHeight, cap);
}

int BinPage::labelWidth() const
{
    // None: the rows stand label over value.
    return width() < 400 ? 0 : width() < 700 ? 112 : 130;
}

void BinPage::rebuildCards(const QString &key)
{
    Tab &tab = m_state[key];
    // The record at the top of the view stays there.
    QScrollBar *bar = tab.scroll->verticalScrollBar();
    int first = 0;
    if (!tab.cards.isEmpty() && bar->value() > 0) {
        for (BinCard *card : std::as_const(tab.cards)) {
            if (card->geometry().bottom() >= bar->value())
                break;
            ++first;
        }
    }
    for (BinCard *card : std::as_const(tab.cards))
        card->deleteLater();
    tab.cards.clear();
    qDeleteAll(std::exchange(tab.fillers, {}));
    if (key == m_open) {
        m_builtColumns = columns();
        m_builtLabelWidth = labelWidth();
    }
    addMoreCards(key);
    while (tab.cards.size() <= first && tab.cards.size() < tab.records.size())
        addMoreCards(key);
    if (first > 0 && first < tab.cards.size()) {
        tab.layout->activate();
        QPointer<BinCard> top = tab.cards.at(first);
        bar->setValue(top->y() - tab.layout->spacing());
    }
}

void BinPage::addMoreCards(const QString &key)
{
    Tab &tab = m_state[key];
    const BinTab *setup = m_setup.tab(key);
    if (!setup || tab.state != TabState::Loaded)
        return;
    const int cols = columns();
    const int labels = labelWidth();
    const int height = cardHeight(*setup);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    const int end = qMin<int>(tab.records.size(), tab.cards.size() + kBinBatch);
    for (int i = tab.cards.size(); i < end; ++i) {
        const QJsonObject &record = tab.records.at(i);
        auto *card = new BinCard(m_setup, *setup, record, now, labels, BinValues::pictureOf(m_setup, *setup, record), tab.grid);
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
    // Fewer records than columns: the empty cells keep their share.
    for (int c = int(tab.cards.size() + tab.fillers.size()); c < cols; ++c) {
        auto *filler = new QWidget(tab.grid);
        filler->setAttribute(Qt::WA_TransparentForMouseEvents);
        filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tab.layout->addWidget(filler, 0, c);
        tab.fillers.append(filler);
    }
}

void BinPage::followWindow()
{
    if (m_open.isEmpty())
        return;
    Tab &tab = m_state[m_open];
    if (tab.state != TabState::Loaded)
        return;
    if (columns() != m_builtColumns || labelWidth() != m_builtLabelWidth) {
        showTab(m_open);
        return;
    }
    const BinTab *setup = m_setup.tab(m_open);
    const int height = setup ? cardHeight(*setup) : 0;
    for (BinCard *card : std::as_const(tab.cards))
        if (card->height() != height || card->minimumHeight() != height)
            card->setFixedHeight(height);
}

void BinPage::failed(Tab &state, const QString &message, bool rateLimited)
{
    // Records of the tab shown before stay, with their count, and the
    // alert says why; with none, the error view (and no count) does.
    const bool shown = !state.records.isEmpty() && !state.outdated;
    state.outdated = false;
    const ListFailure::Outcome out = ListFailure::decide(this, message, shown, [this](const QString &words) { alertWith(words); });
    if (out.keepRows) {
        state.state = TabState::Loaded;
        return;
    }
    state.records.clear();
    state.state = TabState::Failed;
    state.states->showError(out.errorView);
    if (rateLimited)
        alertWith(out.words);
}

void BinPage::updateCounts()
{
    for (auto it = m_state.begin(); it != m_state.end(); ++it)
        static_cast<BinTabButton *>(it->button)->setCount(it->state == TabState::Failed ? -1 : int(it->records.size()));
    // The header says what the open tab's pill says: its records, or the
    // dash of a list that failed; other tabs' failures leave it be.
    const auto it = m_state.constFind(m_open);
    if (it == m_state.cend())
        return;
    const QString count = static_cast<const BinTabButton *>(it->button)->countText();
    m_count->setText(width() < 400 ? count : count + QStringLiteral(" Deleted"));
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
    // A compact window has the smaller title, logo, name and words.
    const bool compact = width() < 400;
    if (int(compact) != m_compactShown) {
        m_compactShown = compact;
        const Tokens::TextStyle title = Tokens::Type::title;
        Theme::setText(m_frame->header()->titleLabel(), compact ? Tokens::TextStyle{title.px - 2, title.weight} : title, Qt::white);
        if (QWidget *logo = findChild<QWidget *>(QStringLiteral("productStripLogo")))
            logo->setFixedSize(compact ? QSize(34, 34) : QSize(40, 40));
        if (auto *name = findChild<QLabel *>(QStringLiteral("productStripName")))
            Theme::setText(name, compact ? Tokens::TextStyle{15, QFont::Bold} : Tokens::Type::titleSmall, m_setup.bandStart);
        Theme::setText(static_cast<BinTint *>(m_info)->label(), Tokens::TextStyle{qreal(compact ? 12 : 13)}, kPageTeal);
        alertOf(m_alert)->setBodyPx(compact ? 12 : 13);
        // The empty views' large icons.
        for (const Tab &tab : std::as_const(m_state))
            if (QLabel *title = tab.states->findChild<QLabel *>(QStringLiteral("binEmpty")))
                if (auto *icon = title->parentWidget()->findChild<GlassIconLabel *>(QStringLiteral("stateIcon")))
                    icon->setIconSize(compact ? 60 : 80);
    }
    placeAlert();
    for (Tab &tab : m_state) {
        tab.layout->setContentsMargins(g, g, g, g);
        tab.layout->setSpacing(g);
        // The empty view's Refresh: 200 wide on a wide window, else across
        // within the gutter, as the tabs and the note above it.
        tab.states->setEmptyRetryWidth(width() >= 700 ? 200 : 0);
        // Both as high as the bin's wide buttons.
        for (QPushButton *button : {tab.states->emptyRetryButton(), tab.states->retryButton()})
            if (button)
                button->setMinimumHeight(BinButton::heightAt(width()));
        if (QPushButton *refresh = tab.states->emptyRetryButton())
            if (QLayout *column = refresh->parentWidget()->layout()) {
                const QMargins was = column->contentsMargins();
                column->setContentsMargins(g, was.top(), g, was.bottom());
            }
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
    const bool compact = width() < 400;
    const int tabHeight = compact ? 62 : 68;
    m_tabScroll->setFixedHeight(tabHeight + 18);
    for (const BinTab &t : m_setup.tabs) {
        auto *b = static_cast<BinTabButton *>(m_state[t.key].button);
        b->setFixedHeight(tabHeight);
        b->setCompact(compact);
        // Scrolling tabs stand at their least width; a label wider is scaled down to fit.
        b->setMinimumWidth(fits ? 0 : minimum);
        b->setMaximumWidth(fits ? QWIDGETSIZE_MAX : minimum);
        b->setSizePolicy(fits ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

void BinPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyMeasures();
    layoutTabs();
    updateCounts();
    followWindow();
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
    auto *cancel = binCancelButton(m_setup.ink);
    auto *ok = new BinButton(QStringLiteral("Restore"), MaterialIcon(), kDialogGreen, BinButton::Style::Small);
    ok->setObjectName(QStringLiteral("binConfirm"));
    ok->setMinimumWidth(96);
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
    // Where the tab loads again after a restore, the placeholder page stands while it runs.
    const bool reloads = m_setup.afterRestore == BinSetup::AfterRestore::Reload;
    if (reloads) {
        m_restoreCovers = true;
        showPage();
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
    bool restored = false;
    QString message;
    if (outcome.value) {
        restored = true;
        message = outcome.value->value(QStringLiteral("message")).toString();
        if (message.trimmed().isEmpty())
            message = tab->restored;
    } else if (outcome.failure.mayHaveBeenDone()) {
        // The restore went out and its answer was lost: the server may have
        // done it, and a second try would only be told it is not there.
        const auto checking = m_calls.watch();
        const std::optional<bool> listed = co_await stillListed(key, record);
        if (!checking)
            co_return;
        if (listed == false) {
            restored = true;
            message = tab->restored;
        } else if (!listed) {
            m_mayBeRestored.insert(restoreKey);
        }
    } else if (outcome.failure.kind == Failure::Kind::Status && outcome.failure.status == 404
               && m_mayBeRestored.contains(restoreKey)) {
        restored = true;
        message = tab->restored;
    }
    if (restored)
        m_mayBeRestored.remove(restoreKey);
    if (reloads) {
        m_restoreCovers = false;
        showPage();
    }
    if (restored && !reloads) {
        // The record leaves its list.
        Tab &state = m_state[key];
        state.records.removeIf([&](const QJsonObject &r) { return sameRecord(*tab, r, record); });
        updateCounts();
        if (key == m_open)
            showTab(key);
        else
            rebuildCards(key);
    } else if (!restored) {
        message = outcome.failure.message;
        // No answer and no list to tell: the server may have done it.
        if (m_mayBeRestored.contains(restoreKey))
            message += QStringLiteral("\nIt may have been restored all the same: Refresh shows whether it was.");
    }
    // The result, then the next restore may start.
    auto *text = new QLabel(message);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("binResultText"));
    auto *done = new BinButton(QStringLiteral("OK"), MaterialIcon(), restored ? kDialogGreen : kDialogRed, BinButton::Style::Wide);
    done->setObjectName(QStringLiteral("binResultOk"));
    const GlassTitleIcon mark = restored ? GlassTitleIcon{MaterialIcon(0xe86c), kDialogGreen}  // check circle
                                         : GlassTitleIcon{MaterialIcon(0xe000), kDialogRed}; // error
    // Its OK across the dialog; only OK closes it.
    GlassDialogLayout across;
    across.fullWidthActions = true;
    GlassDialog *result = openGlassDialog(this, restored ? QStringLiteral("Success") : QStringLiteral("Error"), text, {done}, mark, across);
    result->setObjectName(QStringLiteral("binResultDialog"));
    result->setDismissible(false);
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

QCoro::Task<std::optional<bool>> BinPage::stillListed(QString key, QJsonObject record)
{
    const BinTab *tab = m_setup.tab(key);
    if (!tab)
        co_return std::nullopt;
    CallOptions options;
    options.slot = QStringLiteral("restoreCheck");
    options.showErrors = false;
    CallInput input = BinCalls::listInput(*tab, m_userId, m_email);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(BinCalls::shape(m_setup), std::move(input), options);
    if (outcome.dropped || !outcome.value)
        co_return std::nullopt;
    const QJsonValue list = outcome.value->value(tab->answerKey);
    if (!list.isArray() && !list.isUndefined() && !list.isNull())
        co_return std::nullopt;
    const QJsonArray records = list.toArray();
    co_return std::any_of(records.begin(), records.end(), [&](const QJsonValue &v) { return sameRecord(*tab, v.toObject(), record); });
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
    o.texts.failedDetail = QStringLiteral("Failed to load file. It may have been deleted.");
    o.cover = m_main; // the bar's back and Refresh stay usable; the placeholder page hides it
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
    DocumentViewer *viewer = DocumentViewer::open(this, o);
    m_viewer = viewer;
    // A file that did not come is said in the bin's alert too, once the
    // viewer is closed; a Retry that brought it says nothing more.
    const QString failedFile = QStringLiteral("Failed to load file. It may have been deleted.");
    connect(viewer, &DocumentViewer::settled, this, [this, viewer, failedFile] {
        if (viewer->shown() == DocumentViewer::Shown::Failed)
            alertWith(failedFile);
        else if (m_pendingAlert == failedFile)
            m_pendingAlert.clear();
    });
    connect(viewer, &ModalOverlay::finished, this, [this, viewer] {
        if (m_viewer == viewer)
            m_viewer = nullptr;
        sayPendingAlert();
    });
    return viewer;
}

#include "moc_bin_page.cpp"
