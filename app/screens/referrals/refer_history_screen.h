#pragma once
#include "referral_calls.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLineEdit;
class QListView;
class QStackedWidget;
class GlassFilterBar;
class GlassStatTile;
class ReferralFilter;
class ReferralListModel;
class SearchField;

// The referrals the signed-in user made: counters, name/month/date filters
// and a card per referral. Loads when first shown and on refresh or Retry.
class ReferHistoryScreen : public QWidget
{
    Q_OBJECT
public:
    ReferHistoryScreen(QString userId, QString userEmail, QWidget *parent = nullptr);

    QCoro::Task<> loadReferralHistory();
    void clearFilters();

    // For checks: what shows and what it holds.
    bool isLoading() const { return m_isLoading; }
    QString error() const { return m_error; }
    // "loading", "error", "list", "no-match" or "empty".
    QString contentState() const;
    ReferralFilter *filter() const { return m_filter; }
    GlassFilterBar *filterBar() const { return m_filterBar; }
    QList<int> counters() const; // total, onboarded, pending
    QWidget *refreshAction() const { return m_refresh; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyFilters();
    void rebuild();
    QWidget *buildPage();

    QString m_userId;
    QString m_userEmail;
    bool m_isLoading = true;
    bool m_started = false;
    QString m_error;
    QString m_month;
    QString m_date;
    ReferralListModel *m_model;
    ReferralFilter *m_filter;
    QStackedWidget *m_top = nullptr;     // loading view, page
    QStackedWidget *m_content = nullptr; // error, list, no match, empty
    QWidget *m_errorHolder = nullptr;
    QListView *m_list = nullptr;
    SearchField *m_search = nullptr;
    GlassFilterBar *m_filterBar = nullptr;
    QList<GlassStatTile *> m_tiles;
    QWidget *m_refresh = nullptr;
    CallRunner m_calls{this, ReferralCalls::historyTexts()};
};
