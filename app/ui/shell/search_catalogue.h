#pragma once
#include "shell_context.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// What the opener of a search palette hands over. An absent value reaches the
// entries' arguments as null, and the opened screens then get "" or 1.
struct SearchPaletteParams
{
    std::optional<QString> userId;
    std::optional<QString> userEmail;
    std::optional<QString> userName;
    // The receipt design in force (the library calls it the selected template).
    std::optional<int> templateId;
    // Gym and library: told the number of a newly saved receipt design.
    std::function<void(int)> onTemplateChanged;
    // Hotel: gets the form actions the palette has no screen for.
    std::function<void(const QString &action, const QVariantMap &args)> onUnhandledAction;
};

// One entry of a palette's catalogue. A form entry has an action and its
// arguments; a page entry names the screen it opens (and, rarely, the
// arguments that screen is created with).
struct GlobalSearchEntry
{
    QString title;
    QString description;
    QString imageUrl; // web address, or "assets/..." for a built-in picture
    QString page;     // screen a page entry opens
    QString category;
    bool isForm = false;
    QString action;
    QVariantMap args;     // form entries: copied from the palette's parameters
    QVariantMap pageArgs; // page entries created with arguments
    // A screen the menu names that no catalogue entry opens: drawn with the
    // menu's glyph, found by its title only where the catalogue finds nothing.
    bool fromMenu = false;
    char16_t glyph = 0;
};
using GymGlobalSearchResult = GlobalSearchEntry;
using GlobalSearchResult = GlobalSearchEntry;
using InstituteSearchResult = GlobalSearchEntry;
using LibraryGlobalSearchResult = GlobalSearchEntry;

// A form action: the screen it opens and the arguments that screen gets,
// read from the entry's args with the defaults applied.
struct SearchFormAction
{
    QString action;
    QString screen;
    std::function<QVariantMap(const QVariantMap &args)> arguments;
    bool reportsTemplate = false; // the screen saves a receipt design
};

// A registered entry, made once the palette's parameters are known.
using SearchEntryOf = std::function<GlobalSearchEntry(const SearchPaletteParams &params)>;

namespace SearchCatalogue {
// Each feature adds its own entries and form actions from its registration
// function (TESSA_SCREENS), beside its screens; `order` places an entry
// among the kind's others (the palette lists them by it).
void add(BusinessKind kind, int order, SearchEntryOf entry);
void addAction(BusinessKind kind, SearchFormAction action);
// Two entries of a kind in one place; empty when none.
QStringList registrationFaults();

QList<GlobalSearchEntry> entries(BusinessKind kind, const SearchPaletteParams &params);
QList<SearchFormAction> formActions(BusinessKind kind);

// The entries whose texts contain the trimmed query, in any case and with
// hyphens and blanks alike (the institute also searches the category); all
// of them for an empty query.
// Menu entries count only for a query no other entry holds, by their titles.
QList<int> matching(const QList<GlobalSearchEntry> &entries, const QString &query, bool searchCategory);

// The screens the kind's drawer menu (and the pages added with
// `addNamedScreen`) name that no entry of `catalogue` opens, as menu entries.
QList<GlobalSearchEntry> menuEntries(BusinessKind kind, const QList<GlobalSearchEntry> &catalogue);
// A screen a page of the kind names outside the drawer (a card of the
// support centre), found by its words as the menu's are; `page` names where.
void addNamedScreen(BusinessKind kind, const QString &title, const QString &screen, char16_t glyph, const QString &page);

// Picture addresses: the service host's folder, or the secondary host.
QString folderImage(const QString &file);
QString secondaryImage(const QString &file);
QString secondaryHost();
QString secondaryPicture(const QString &path); // a path on the secondary host
void setSecondaryHost(const QString &host); // the build setting, or a test's server

// A built-in picture ("assets/feature_inventory.png" ...); null when unknown.
QPixmap assetPicture(const QString &path, int size, qreal dpr);
// A glyph in white over a square of the two colours, as the built-in pictures are drawn.
QPixmap glyphPicture(char16_t glyph, const QColor &from, const QColor &to, int size, qreal dpr);

// Argument readers with the palette's defaults: missing or null text is "",
// a missing or null template number is 1.
QString textArg(const QVariantMap &args, const QString &key);
int templateArg(const QVariantMap &args, const QString &key);
QVariant optionalArg(const std::optional<QString> &value);
QVariant optionalArg(const std::optional<int> &value);
} // namespace SearchCatalogue
