#include "gym_member_info_screen.h"

#include "gym_member_pages.h"

GymMemberInfoScreen::GymMemberInfoScreen(QWidget *parent) : RecordHubScreen(GymMemberPages::hub(), parent) {}

int GymMemberInfoScreen::columnsFor(int width)
{
    return RecordHubScreen::columnsFor(GymMemberPages::hub(), width);
}

QStringList GymMemberInfoScreen::cardRoutes()
{
    QStringList routes;
    for (const RecordHubCard &card : GymMemberPages::hub().cards)
        routes.append(card.route);
    return routes;
}

#include "moc_gym_member_info_screen.cpp"
