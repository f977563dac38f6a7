/*
 * Turns the mode into the directory setup's flag: true for EditPicker, false for Directory.
 */
#include "member_directory_screen.h"

#include "gym_member_pages.h"

MemberDirectoryPage::MemberDirectoryPage(Mode mode, QWidget *parent)
    : RecordDirectoryPage(GymMemberPages::directory(mode == Mode::EditPicker), parent), m_mode(mode)
{
}

#include "moc_member_directory_screen.cpp"
