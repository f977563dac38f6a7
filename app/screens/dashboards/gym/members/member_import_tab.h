#pragma once
#include "member_import_rows.h"
#include "ui/records/record_import_tab.h"

// The "Excel Import" tab of the new member screen: the record kit's import
// with the member description.
class MemberImportTab : public RecordImportTab
{
    Q_OBJECT
public:
    // `joiningDate` gives the manual tab's Joining Date text (today by default).
    explicit MemberImportTab(std::function<QString()> joiningDate = {}, QWidget *parent = nullptr)
        : RecordImportTab(MemberImport::shape(), std::move(joiningDate), parent)
    {
    }
    QCoro::Task<> submitExcelMembers() { return submitRows(); }
    void updateMemberData(int index, const QString &key, const QString &text) { updateRowData(index, key, text); }
    QCoro::Task<> pickImageForMember(int index) { return pickImageForRow(index); }
};
