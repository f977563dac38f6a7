#include "refer_history_screen.h"
#include "ui/lists/list_failure.h"

#include "core/json_read.h"
#include "referral_calls.h"
#include "referral_list.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_button.h"
#include "ui/lists/glass_filter_bar.h"
#include "ui/glass/glass_labels.h"
#include "ui/glass/glass_states.h"
#include "ui/theme.h"
#include "ui/navigator.h"
#include "screens/referrals/referrals_look.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QList<QColor> kSpots{Tokens::Referrals::teal, Tokens::Referrals::mint, Tokens::Referrals::violet};
const QList<QColor> kAccent{Tokens::Referrals::teal, Tokens::Referrals::mint};
constexpr MaterialIcon kHourglass{0xe88b};
constexpr MaterialIcon kGroup{0xe7ef};
} // namespace

ReferHistoryScreen::ReferHistoryScreen(QString userId, QString userEmail, QWidget *parent)
    : QWidget(parent)
    , m_userId(std::move(userId))
    , m_userEmail(std::move(userEmail))
    , m_model(new ReferralListModel(this))
    , m_filter(new ReferralFilter(this))
{
    setObjectName(QStringLiteral("ReferHistoryScreen"));
    // The session is over: its words stay until the login page replaces the screen.
    m_calls.setSessionLostHandler([this](const Failure &, const QJsonObject &) {
        m_error = m_calls.texts().sessionExpired;
        m_isLoading = false;
        rebuild();
    });
    m_filter->setSourceModel(m_model);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_top = new QStackedWidget(this);
    m_top->addWidget(new GlassLoadingView({QStringLiteral("Referral History"), Icons::history, kAccent}, m_top));
    m_top->addWidget(buildPage());
    layout->addWidget(m_top);
    rebuild();
}

QWidget *ReferHistoryScreen::buildPage()
{
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("refreshAction"));
    refresh->setIcon(Icons::refresh.toIcon(Tokens::Glass::ink, 22));
    refresh->setIconSize({22, 22});
    refresh->setAutoRaise(true);
    refresh->setToolTip(QStringLiteral("Refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { loadReferralHistory(); });
    m_refresh = refresh;
    GlassAppBar::Options options;
    options.titleIcon = Icons::history;
    GlassAppBar *bar = glassAppBar(this, QStringLiteral("Referral History"), {refresh}, options);

    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(16, 8, 16, 0);
    col->setSpacing(12);

    auto *stats = new QHBoxLayout;
    stats->setSpacing(10);
    const struct { const char *label; MaterialIcon icon; QList<QColor> colors; } tiles[] = {
        {"Total Referrals", kGroup, kAccent},
        {"Onboarded", Icons::checkCircle, {Tokens::Glass::success, Tokens::Referrals::mint}},
        {"Pending", kHourglass, {Tokens::Referrals::amber, Tokens::Referrals::amberLight}},
    };
    for (const auto &t : tiles) {
        auto *tile = new GlassStatTile({QStringLiteral("0"), QString::fromUtf8(t.label), t.icon, t.colors}, body);
        m_tiles.append(tile);
        stats->addWidget(tile, 1);
    }
    col->addLayout(stats);

    m_search = GlassFilterBar::makeSearchField(body);
    GlassFilterBar::Params params;
    params.controller = m_search;
    params.onMonthChanged = [this](const QString &month) {
        m_month = month;
        applyFilters();
    };
    params.onDateChanged = [this](const QString &date) {
        m_date = date;
        m_filterBar->setDate(date); // the bar shows what it is given, not what it reported
        applyFilters();
    };
    params.onClear = [this] { clearFilters(); };
    m_filterBar = new GlassFilterBar(params, body);
    connect(m_search, &QLineEdit::textChanged, this, [this] { applyFilters(); });
    col->addWidget(m_filterBar);

    m_content = new QStackedWidget(body);
    m_errorHolder = new QWidget(m_content);
    new QVBoxLayout(m_errorHolder);
    m_content->addWidget(m_errorHolder);

    m_list = new QListView(m_content);
    m_list->setObjectName(QStringLiteral("referralList"));
    m_list->setModel(m_filter);
    m_list->setItemDelegate(new ReferralCardDelegate(m_list));
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    Theme::setStyleRole(m_list, QStringLiteral("clearList"));
    m_list->viewport()->setAutoFillBackground(false);
    m_content->addWidget(m_list);

    auto *clear = new QPushButton(QStringLiteral("Clear filters"));
    clear->setObjectName(QStringLiteral("clearFiltersText"));
    clear->setFlat(true);
    Theme::setStyleRole(clear, QStringLiteral("clearFiltersText"));
    connect(clear, &QPushButton::clicked, this, &ReferHistoryScreen::clearFilters);
    m_content->addWidget(new GlassStateView({Icons::searchOff, QStringLiteral("No matching referrals found."), std::nullopt, kAccent, {clear}}, m_content));

    GlassButton::Params back;
    back.label = QStringLiteral("Go Back");
    back.icon = Icons::arrowBack;
    back.onPressed = [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    };
    back.height = 46;
    m_content->addWidget(new GlassStateView({Icons::history, QStringLiteral("No referral history found."), std::nullopt, kAccent,
                                             {new GlassButton(back)}}, m_content));
    col->addWidget(m_content, 1);
    return new GlassScaffold(bar, body, kSpots);
}

void ReferHistoryScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        loadReferralHistory();
    }
}

QCoro::Task<> ReferHistoryScreen::loadReferralHistory()
{
    m_isLoading = true;
    m_error.clear();
    rebuild();
    const CallInput input{{QStringLiteral("user_id"), m_userId}, {QStringLiteral("user_email"), m_userEmail}};
    CallOptions options;
    options.slot = QStringLiteral("history"); // a refresh or retry supersedes an earlier load
    options.busy = {m_refresh};
    options.showErrors = false;
    const auto outcome = co_await m_calls.run(ReferralCalls::history, input, options);
    if (outcome.dropped)
        co_return;
    if (outcome) {
        m_model->reset(*outcome.value);
    } else {
        // A failed refresh keeps the referrals shown and says why; with none shown, the error view.
        m_error = ListFailure::decide(this, outcome.failure, m_model->rowCount() > 0).errorView;
        if (!m_error.isEmpty())
            m_model->reset({});
    }
    m_isLoading = false;
    applyFilters();
}

void ReferHistoryScreen::applyFilters()
{
    m_filter->setFilters(m_search->text(), m_month, m_date);
    rebuild();
}

void ReferHistoryScreen::clearFilters()
{
    m_month.clear();
    m_date.clear();
    {
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    m_filterBar->setMonth({});
    m_filterBar->setDate({});
    applyFilters();
}

void ReferHistoryScreen::rebuild()
{
    m_top->setCurrentIndex(m_isLoading ? 0 : 1);
    const bool hasAny = m_model->rowCount() > 0;
    m_refresh->setVisible(m_error.isEmpty() && hasAny);
    m_filterBar->setVisible(m_error.isEmpty() && hasAny);
    m_tiles[0]->setValue(QString::number(m_filter->total()));
    m_tiles[1]->setValue(QString::number(m_filter->withStatus(QStringLiteral("onboarded"))));
    m_tiles[2]->setValue(QString::number(m_filter->withStatus(QStringLiteral("pending"))));
    if (!m_error.isEmpty()) {
        // A fresh error view for the current text.
        QLayout *holder = m_errorHolder->layout();
        while (QLayoutItem *item = holder->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        GlassButton::Params retry;
        retry.label = QStringLiteral("Retry");
        retry.icon = Icons::refresh;
        retry.height = 46;
        retry.onPressed = [this] { loadReferralHistory(); };
        auto *retryButton = new GlassButton(retry);
        retryButton->setObjectName(QStringLiteral("retryButton"));
        holder->addWidget(new GlassStateView({Icons::errorOutline, m_error, std::nullopt,
                                              {Tokens::Glass::error, Tokens::Referrals::errorLight}, {retryButton}},
                                             m_errorHolder));
        m_content->setCurrentIndex(0);
    } else if (m_filter->rowCount() > 0) {
        m_content->setCurrentIndex(1);
    } else if (hasAny) {
        m_content->setCurrentIndex(2);
    } else {
        m_content->setCurrentIndex(3);
    }
}

QString ReferHistoryScreen::contentState() const
{
    if (m_isLoading)
        return QStringLiteral("loading");
    static const char *const names[] = {"error", "list", "no-match", "empty"};
    return QString::fromLatin1(names[m_content->currentIndex()]);
}

QList<int> ReferHistoryScreen::counters() const
{
    return {m_tiles[0]->value().toInt(), m_tiles[1]->value().toInt(), m_tiles[2]->value().toInt()};
}

#include "moc_refer_history_screen.cpp"
