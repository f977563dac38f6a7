#pragma once
#include "support_desks.h"
#include "ticket_filters.h"
#include "ui/call_runner.h"
#include "ui/lists/list_query.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/dashboard_shell.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

class DocumentViewer;
class ListStates;
class ListView;
class PullToRefresh;
class QListView;
class QStackedWidget;
class QToolButton;
class TicketCardDelegate;
class TicketModel;

// The tickets an account has filed, every business kind on this one page
// (its differences are its desk's): the kind's hub shell around the filter
// panel and the ticket cards, a loading view until the first answer, the
// empty view only for an answer that holds no ticket, the error view with
// Retry for a first load that failed. A newer filter drops the answer of an
// older one; a later load that fails leaves the list as it was.
class ActiveTicketsScreen : public DashboardShell
{
    Q_OBJECT
public:
    explicit ActiveTicketsScreen(const ScreenContext &context, QWidget *parent = nullptr);

    const Support::Desk &desk() const { return m_desk; }
    TicketFilters *filters() const { return m_filters; }
    TicketModel *model() const { return m_model; }
    ListStates *states() const { return m_states; }
    QListView *cards() const { return m_cards; }
    TicketCardDelegate *delegate() const { return m_delegate; }
    // The first answer has not come yet (nor a failure).
    bool isStarting() const { return !m_loaded && m_error.isEmpty(); }
    bool showsLoadingPage() const;
    bool isLoading() const;
    QToolButton *createButton() const { return m_create; }
    QToolButton *refreshButton() const { return m_refresh; }
    // The shimmering blocks standing for the bar's buttons while the
    // placeholder page shows under the bar (frosted desks only).
    QWidget *barStandIn() const { return m_barStandIn; }
    // The list's pull-down reload, where the kind has one.
    PullToRefresh *pull() const { return m_pull; }

    // Loads the list the filters say.
    QCoro::Task<> load();
    // A pull of the list: the list again, the indicator spinning until it ends.
    QCoro::Task<> pullRefresh();
    // The account record, the list and the badge again (the refresh button).
    void refreshAll();
    // The support centre of the kind, over this page.
    QWidget *openSupport(bool reloadOnReturn);
    // A ticket's attachment in the viewer: its protected file, else the bytes that came with it.
    DocumentViewer *openAttachment(const QJsonObject &ticket);
    // "Follow Up": the support centre, and the list again when it closes.
    void followUp(const QJsonObject &ticket);

protected:
    void showEvent(QShowEvent *event) override;
    void pageOpened(QWidget *page) override;

private:
    QCoro::Task<> start();
    QWidget *buildLoadingPage();
    void onLoaded(const ListChunk &chunk, bool reset);
    void onFailed(const Failure &failure, bool reset);
    void showState();

    const Support::Desk &m_desk;
    CallRunner m_ticketCalls;
    QString m_userId;
    TicketFilters *m_filters = nullptr;
    TicketModel *m_model = nullptr;
    QListView *m_cards = nullptr;
    TicketCardDelegate *m_delegate = nullptr;
    ListView *m_view = nullptr;
    ListStates *m_states = nullptr;
    ListLoader *m_loader = nullptr;
    QStackedWidget *m_pages = nullptr; // the loading page, then the list's
    QToolButton *m_create = nullptr;
    QToolButton *m_refresh = nullptr;
    PullToRefresh *m_pull = nullptr;
    QWidget *m_barStandIn = nullptr;
    QString m_error;
    bool m_started = false;
    bool m_loaded = false;
    bool m_held = false; // the loading page's hold after the first load is over
    bool m_wentOffline = false;
};
