#pragma once
#include <QString>

class QWidget;

// The four kinds of business; each has its own menu, catalogue and variants.
enum class BusinessKind { Gym, Hotel, Institute, Library };

// What a screen that carries the shell knows of the signed-in user.
struct ShellUser
{
    QString userId; // decimal text
    QString email;
    QString name;
    QString logoPath; // company_image_path
    int selectedTemplate = 1;
};

// Parts of the shell built apart, reached through these functions so their
// files stay independent.
namespace ShellParts {
// The company logo avatar with its options (view, change, remove). It tells
// the shell of a new path through the logoChanged(QString) signal it declares.
QWidget *createCompanyLogo(BusinessKind kind, const ShellUser &user, QWidget *parent);
// Opens the search palette of a business kind over the page `from`.
void openSearchPalette(QWidget *from, BusinessKind kind, const ShellUser &user);
} // namespace ShellParts
