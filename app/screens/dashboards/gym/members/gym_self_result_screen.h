#pragma once
#include "ui/records/record_self_list.h"

// Members who registered themselves through the gym's QR code, waiting to be
// completed: each card may add a photo, which goes with the completion.
class GymSelfResultScreen : public SelfRegistrationPage
{
    Q_OBJECT
public:
    explicit GymSelfResultScreen(QWidget *parent = nullptr);

    // "6:30 PM" for "18:30", whatever the machine's locale; other text as it is.
    static QString formatWorkoutTime(const QString &text);
};
