#pragma once
#include "ui/records/record_directory.h"

// "Create Member Fees": the gym's members as cards with a search on the
// back end; a card opens the fee receipt form filled in for that member.
class CreateFeesMemberScreen : public RecordDirectoryPage
{
    Q_OBJECT
public:
    explicit CreateFeesMemberScreen(QWidget *parent = nullptr);
    // What the receipt form is given for a member.
    static QVariantMap memberDataFor(const QJsonObject &member);
};
