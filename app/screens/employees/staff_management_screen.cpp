#include "staff_management_screen.h"

#include "staff_pages.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/record_session.h"
#include "ui/theme.h"

#include <QToolButton>

namespace {

const QString kPhotoKey = QStringLiteral("image_path");

// The form's photo row.
AttachmentField *photoRowOf(const RecordFormPage *page)
{
    return qobject_cast<AttachmentField *>(page->form()->field(kPhotoKey));
}

// The form's setup, refusing a send without a photo once the required
// fields are there.
RecordFormSetup withPhotoRequired(RecordFormPage *page)
{
    RecordFormSetup s = StaffPages::newStaff();
    s.mayStart = [page] {
        if (!page->form()->missingMessage().isEmpty())
            return true; // the page names the missing field first
        const AttachmentField *photo = photoRowOf(page);
        if (photo && photo->picked().isEmpty()) {
            RecordSession::showError(page, QStringLiteral("Please select a staff photo."));
            return false;
        }
        return true;
    };
    return s;
}

} // namespace

StaffManagementScreen::StaffManagementScreen(QWidget *parent)
    : RecordEntryPage(withPhotoRequired(this), StaffPages::staffImport(), {}, {}, parent)
{
    // Every staff member comes with a photo: its row says so while it has none.
    if (AttachmentField *photo = photoRowOf(this))
        photo->setNeeded(true);
    auto *dashboard = new QToolButton(frame()->header());
    dashboard->setObjectName(QStringLiteral("goToDashboard"));
    dashboard->setToolTip(QStringLiteral("Go to Dashboard"));
    dashboard->setIcon(MaterialIcon(0xe871).toIcon(Qt::white, 22)); // dashboard
    dashboard->setIconSize(QSize(22, 22));
    dashboard->setAutoRaise(true);
    // The band's own buttons' look: a pale wash under the mark on hover.
    Theme::setStyleRole(dashboard, QStringLiteral("headerBack"));
    dashboard->setCursor(Qt::PointingHandCursor);
    connect(dashboard, &QToolButton::clicked, this, &StaffManagementScreen::goToDashboard);
    frame()->header()->addTrailing(dashboard);
}

void StaffManagementScreen::goToDashboard()
{
    // Refused, as the back arrow is, while an import sends its rows.
    if (isImportRunning()) {
        RecordSession::showError(this, QStringLiteral("Import in progress. Please wait until it finishes."));
        return;
    }
    RecordSession::leave(this, RecordLeave::resetTo(QStringLiteral("HotelDashboardOverviewScreen")), BusinessKind::Hotel);
}

#include "moc_staff_management_screen.cpp"
