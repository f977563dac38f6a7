#pragma once
#include "ui/records/record_form.h"

// Adding gym members: the manual form for one member, and the spreadsheet
// import tab (a screen of its own, built by name, that shares this screen's
// busy flag, import-running flag and joining date).
class NewMemberScreen : public RecordFormPage
{
    Q_OBJECT
public:
    explicit NewMemberScreen(QWidget *parent = nullptr);

    QCoro::Task<> submitMemberForm() { return submit(); }
    QPushButton *addButton() const { return submitButton(); }

    // Shared with the import tab.
    bool isBusy() const { return isHeld() || isSubmitting(); }
    void setBusy(bool busy) { setHeld(busy); }
    bool isImportRunning() const { return m_importRunning; }
    void setImportRunning(bool running) { m_importRunning = running; }
    QString joiningDate() const { return value(QStringLiteral("joining_date")); }
    // The back arrow: refused while an import is sent, else the hub.
    void goBack() override;

private:
    bool m_importRunning = false;
};
