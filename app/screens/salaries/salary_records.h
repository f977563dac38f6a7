#pragma once
#include "ui/lists/list_page.h"
#include "ui/screen_catalogue.h"

class QLabel;

// "View Salary": the saved salaries in pages of 20 with the year, month and
// search filters, their count and total net payout, a record's details
// and its soft delete; the list loads again after a deletion.
class PullToRefresh;

class ViewSalaryScreen : public ListPage
{
    Q_OBJECT
public:
    explicit ViewSalaryScreen(const ScreenContext &context, QWidget *parent = nullptr);

    void onCardAction(const QString &key, const QJsonObject &record);
    // Loads the saved record and shows its details.
    QCoro::Task<> openRecord(QJsonObject record);
    PullToRefresh *pull() const { return m_pull; }

private:
    QCoro::Task<> pullRefresh();
    QLabel *m_totals = nullptr;
    PullToRefresh *m_pull = nullptr;
};
