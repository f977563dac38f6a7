#include "new_member_screen.h"

#include "gym_member_pages.h"
#include "member_import_screen.h"
#include "member_import_tab.h"

NewMemberScreen::NewMemberScreen(QWidget *parent) : RecordFormPage(GymMemberPages::newMember(), parent)
{
    // The spreadsheet import: its rows take this form's Joining Date, and the
    // page waits while it sends.
    const ScreenContext args = ScreenContext::current(BusinessKind::Gym);
    auto *import = new MemberImportTab([this] { return joiningDate(); });
    connect(import, &MemberImportTab::busyChanged, this, &NewMemberScreen::setBusy);
    connect(import, &MemberImportTab::importRunningChanged, this, &NewMemberScreen::setImportRunning);
    connect(import, &MemberImportTab::allSaved, this, [this, args](int count) { showSavedMembersAtHub(this, args, count); },
            Qt::QueuedConnection); // after the run has finished with this page
    addTab(import, MaterialIcon(0xe265), QStringLiteral("Excel Import")); // table chart
}

void NewMemberScreen::goBack()
{
    if (m_importRunning) {
        RecordSession::showError(this, QStringLiteral("Import in progress. Please wait until it finishes."));
        return;
    }
    RecordFormPage::goBack();
}

#include "moc_new_member_screen.cpp"
