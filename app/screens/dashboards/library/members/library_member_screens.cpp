/*
 * Hands each member page its setup from LibraryMemberPages and leaves the rest to the record kit's
 * base classes. The new-member page alone does more here: it adds an import tab whose signals hold
 * the form, keep the running flag that goBack() checks, and close the page once the import has
 * stored everything.
 */
#include "library_member_screens.h"

#include "library_member_import.h"
#include "library_member_pages.h"

#include "ui/records/record_import_tab.h"

MemberInfoScreen::MemberInfoScreen(QWidget *parent) : RecordHubScreen(LibraryMemberPages::hub(), parent) {}

LibraryNewMemberScreen::LibraryNewMemberScreen(QWidget *parent) : RecordFormPage(LibraryMemberPages::newMember(), parent)
{
    // Rows without a joining date take the manual form's.
    m_import = new RecordImportTab(LibraryMemberImport::shape(), [this] { return value(QStringLiteral("joining_date")); });
    // Busy and running are separate signals: this one holds the form, the next one feeds the flag
    // that goBack() reads.
    connect(m_import, &RecordImportTab::busyChanged, this, &RecordFormPage::setHeld);
    connect(m_import, &RecordImportTab::importRunningChanged, this, [this](bool running) { m_importRunning = running; });
    // Names the base's goBack() outright, so the override's refusal is skipped whatever
    // m_importRunning holds at that moment.
    connect(m_import, &RecordImportTab::allSaved, this, [this] { RecordFormPage::goBack(); },
            Qt::QueuedConnection); // after the run has finished with the tab
    addTab(m_import, MaterialIcon(0xe24d), QStringLiteral("Excel Import")); // grid
}

void LibraryNewMemberScreen::goBack()
{
    if (m_importRunning) {
        RecordSession::showError(this, QStringLiteral("Import in progress. Cancel it first to leave this screen."));
        return;
    }
    RecordFormPage::goBack();
}

ShowLibraryMembersScreen::ShowLibraryMembersScreen(QWidget *parent)
    : RecordDirectoryPage(LibraryMemberPages::directory(false), parent)
{
}

LibraryMembersScreen::LibraryMembersScreen(QWidget *parent)
    : RecordDirectoryPage(LibraryMemberPages::directory(true), parent)
{
}

SeeLibraryMemberScreen::SeeLibraryMemberScreen(qint64 memberId, QWidget *parent)
    : RecordDetailsPage(LibraryMemberPages::details(memberId), parent)
{
}

EditLibraryMemberForm::EditLibraryMemberForm(qint64 memberId, QWidget *parent)
    : RecordFormPage(LibraryMemberPages::editMember(memberId), parent)
{
}

LibrarySelfResultScreen::LibrarySelfResultScreen(QWidget *parent)
    : SelfRegistrationPage(LibraryMemberPages::selfRegistered(), parent)
{
}

#include "moc_library_member_screens.cpp"
