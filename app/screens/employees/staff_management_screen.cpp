#include "staff_management_screen.h"

#include "staff_pages.h"
#include "ui/forms/photo_box.h"
#include "ui/records/record_session.h"

namespace {
// The form's setup, refusing a send without a photo once the required
// fields are there.
RecordFormSetup withPhotoRequired(RecordFormPage *page)
{
    RecordFormSetup s = StaffPages::newStaff();
    s.mayStart = [page] {
        if (!page->form()->missingMessage().isEmpty())
            return true; // the page names the missing field first
        if (page->photoBox() && page->photoBox()->picked().isEmpty()) {
            RecordSession::showError(page, QStringLiteral("Please select a staff photo."));
            return false;
        }
        return true;
    };
    return s;
}
} // namespace

StaffManagementScreen::StaffManagementScreen(QWidget *parent)
    : RecordEntryPage(withPhotoRequired(this), StaffPages::staffImport(),
                      [](RecordEntryPage *page, int count) {
                          RecordSession::showSuccess(page, QStringLiteral("✅ Successfully added: %1 staff members").arg(count));
                      },
                      QStringLiteral("join_date"), parent)
{
}

#include "moc_staff_management_screen.cpp"
