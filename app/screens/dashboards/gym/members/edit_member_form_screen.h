#pragma once
#include "ui/records/record_form.h"

// Changing one gym member. Stored values are kept exactly as they are (a
// gender in another case, a type outside the list, stored reminder days,
// numbers sent as text); Save is off until the member has loaded, and a
// failed load offers a retry.
class EditMemberFormScreen : public RecordFormPage
{
    Q_OBJECT
public:
    explicit EditMemberFormScreen(qint64 memberId, QWidget *parent = nullptr);
    qint64 memberId() const { return *setup().id; }
    QCoro::Task<> loadMemberData() { return load(); }
    QCoro::Task<> submitForm() { return submit(); }
    QPushButton *saveButton() const { return submitButton(); }
};
