#pragma once
#include "models/business_kind.h"
#include "models/signed_in_user.h"

#include <QString>
#include <functional>

struct ShellProfile;

class QWidget;

// Parts of the shell built apart, reached through these functions so their
// files stay independent.
namespace ShellParts {
// The company logo avatar with its options (view, change, remove). It tells
// the shell of a new path through the logoChanged(QString) signal it declares.
QWidget *createCompanyLogo(BusinessKind kind, const SignedInUser &user, QWidget *parent);
// The same with the logo rules of a shell profile.
QWidget *createCompanyLogo(const ShellProfile &profile, const SignedInUser &user, QWidget *parent);
// Opens the search palette of a business kind over the page `from`.
// `templateSaved`, when given, hears of a newly saved receipt design.
void openSearchPalette(QWidget *from, BusinessKind kind, const SignedInUser &user,
                       std::function<void(int)> templateSaved = {});
} // namespace ShellParts
