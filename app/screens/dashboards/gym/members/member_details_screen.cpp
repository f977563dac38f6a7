/*
 * Builds the details page for one member id and refreshes the typed member each time the page
 * reports a loaded record.
 */
#include "member_details_screen.h"

#include "gym_member_pages.h"

SeeMemberScreen::SeeMemberScreen(qint64 memberId, QWidget *parent)
    : RecordDetailsPage(GymMemberPages::details(memberId), parent)
{
    connect(this, &RecordDetailsPage::loaded, this,
            [this](const QJsonObject &record) { m_member = GymMember::fromJson(record).value(); });
}

#include "moc_member_details_screen.cpp"
