#include "edit_member_form_screen.h"

#include "gym_member_pages.h"

EditMemberFormScreen::EditMemberFormScreen(qint64 memberId, QWidget *parent)
    : RecordFormPage(GymMemberPages::editMember(memberId), parent)
{
}

#include "moc_edit_member_form_screen.cpp"
