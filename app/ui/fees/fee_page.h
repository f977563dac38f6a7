#pragma once
#include "net/call.h"
#include "ui/icons.h"
#include "ui/tokens.h"

#include <optional>

#include <QString>

// What every fee list page of a kind says about itself: its catalogue name,
// title and icon, what it says when no one is signed in, and its call texts.
struct FeePageIdentity
{
    QString objectName;
    QString title;
    MaterialIcon icon;
    QString sessionLost;
    FailureTexts texts;
    // The app bar's colours where the kind has its own (unset: the kit's).
    std::optional<Tokens::Accent> accent = {};
};
