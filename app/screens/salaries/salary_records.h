#pragma once
#include "ui/lists/list_page.h"
#include "ui/screen_catalogue.h"

class PullToRefresh;
class SalaryRecordScreen;
namespace SalaryViews {
class Figure;
}

// "View Salary": the saved salaries in pages of 20 under a navy header with
// their count and total net payout, the search, the year and the month; a
// card opens the record's page, and the list loads again after a deletion
// there.
class ViewSalaryScreen : public ListPage
{
    Q_OBJECT
public:
    explicit ViewSalaryScreen(const ScreenContext &context, QWidget *parent = nullptr);

    // Opens a record's page (pushed above this one).
    SalaryRecordScreen *openRecord(const QJsonObject &record);
    PullToRefresh *pull() const { return m_pull; }
    SalaryViews::Figure *countFigure() const { return m_count; }
    SalaryViews::Figure *payoutFigure() const { return m_total; }

private:
    QCoro::Task<> pullRefresh();
    void showFigures(bool loading);
    ScreenContext m_context;
    SalaryViews::Figure *m_count = nullptr;
    SalaryViews::Figure *m_total = nullptr;
    PullToRefresh *m_pull = nullptr;
};
