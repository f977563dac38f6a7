#include "edit_member_form_screen.h"

#include "gym_member_pages.h"

#include "ui/forms/form_page.h"

EditMemberFormScreen::EditMemberFormScreen(qint64 memberId, QWidget *parent)
    : RecordFormPage(GymMemberPages::editMember(memberId), parent)
{
    // One line on a phone too, cut with an ellipsis.
    frame()->header()->setTitleElided();
}

#include "moc_edit_member_form_screen.cpp"
