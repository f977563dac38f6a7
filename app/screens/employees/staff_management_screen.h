#pragma once
#include "ui/records/record_entry_page.h"

// The hotel's staff creation: the "Add Staff" form (every staff member
// comes with a photo) and the "Excel Import" tab with its template; the
// title bar's dashboard button makes the hotel dashboard the only page.
class StaffManagementScreen : public RecordEntryPage
{
    Q_OBJECT
public:
    explicit StaffManagementScreen(QWidget *parent = nullptr);
    void goToDashboard();
};
