#pragma once
#include "ui/records/record_hub.h"

// The landing page of a gym's member section: the gym's shell around a
// welcome panel and four cards that open the member screens.
class GymMemberInfoScreen : public RecordHubScreen
{
    Q_OBJECT
public:
    explicit GymMemberInfoScreen(QWidget *parent = nullptr);
    // Columns of the card grid for a window width.
    static int columnsFor(int width);
    // The routes the cards open, in their order.
    static QStringList cardRoutes();
};
