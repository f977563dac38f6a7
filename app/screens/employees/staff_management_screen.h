#pragma once
#include "ui/records/record_entry_page.h"

// The hotel's staff creation: the "Add Staff" form (every staff member
// comes with a photo) and the "Excel Import" tab with its template.
class StaffManagementScreen : public RecordEntryPage
{
    Q_OBJECT
public:
    explicit StaffManagementScreen(QWidget *parent = nullptr);
};
