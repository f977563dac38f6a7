#pragma once
#include "ui/shell/dashboard_shell.h"

class QGridLayout;
class QLabel;

// The landing page of a gym's member section: the gym's shell around a
// welcome panel and four cards that open the member screens.
class GymMemberInfoScreen : public DashboardShell
{
    Q_OBJECT
public:
    explicit GymMemberInfoScreen(QWidget *parent = nullptr);
    // Columns of the card grid for a window width.
    static int columnsFor(int width);
    int columns() const { return m_columns; }
    // Opens the screen a card names (its route).
    void navigateTo(const QString &route);
    // The routes the cards open, in their order.
    static QStringList cardRoutes();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCards();
    QList<QWidget *> m_cards;
    QGridLayout *m_grid = nullptr;
    QWidget *m_gridHolder = nullptr;
    int m_columns = 0;
    bool m_started = false;
};
