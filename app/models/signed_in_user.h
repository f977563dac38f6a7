#pragma once
#include "business_kind.h"

#include <QString>

// What screens know of the signed-in user: the stored user, completed by the
// cached account record where there is one.
struct SignedInUser
{
    QString userId; // decimal text
    QString email;
    QString name;
    QString logoPath; // company_image_path
    int selectedTemplate = 1;
};
