#pragma once
#include "search_catalogue.h"

// Short builders for the entries the features add to the search palette.
namespace SearchCatalogueRows {

// Where an entry's picture comes from, read when the palette opens.
using Picture = std::function<QString()>;
// What an entry's screen is handed, from the palette's parameters.
using ArgsOf = std::function<QVariantMap(const SearchPaletteParams &)>;

inline Picture folder(const char *file)
{
    return [file] { return SearchCatalogue::folderImage(QString::fromUtf8(file)); };
}
inline Picture secondary(const char *file)
{
    return [file] { return SearchCatalogue::secondaryImage(QString::fromUtf8(file)); };
}
// A built-in picture ("assets/...").
inline Picture asset(const char *path)
{
    return [path] { return QString::fromUtf8(path); };
}

// The texts and picture every entry has.
inline GlobalSearchEntry entryOf(const char *title, const char *description, const char *category, const Picture &image)
{
    GlobalSearchEntry e;
    e.title = QString::fromUtf8(title);
    e.description = QString::fromUtf8(description);
    e.category = QString::fromUtf8(category);
    e.imageUrl = image();
    return e;
}

inline SearchEntryOf formEntry(const char *title, const char *description, const char *category, Picture image,
                               const char *action, ArgsOf args)
{
    return [=](const SearchPaletteParams &p) {
        GlobalSearchEntry e = entryOf(title, description, category, image);
        e.isForm = true;
        e.action = QString::fromUtf8(action);
        e.args = args(p);
        return e;
    };
}

inline SearchEntryOf pageEntry(const char *title, const char *description, const char *category, Picture image,
                               const char *screen, ArgsOf pageArgs = {})
{
    return [=](const SearchPaletteParams &p) {
        GlobalSearchEntry e = entryOf(title, description, category, image);
        e.page = QString::fromUtf8(screen);
        if (pageArgs)
            e.pageArgs = pageArgs(p);
        return e;
    };
}

// The signed-in user's id and email, as most forms are handed them.
inline QVariantMap userArgs(const SearchPaletteParams &p)
{
    return {{"userId", SearchCatalogue::optionalArg(p.userId)}, {"userEmail", SearchCatalogue::optionalArg(p.userEmail)}};
}
// The user's id and the receipt design in force, under `key`.
inline ArgsOf templateArgs(const char *key)
{
    return [key](const SearchPaletteParams &p) {
        return QVariantMap{{"userId", SearchCatalogue::optionalArg(p.userId)},
                           {QString::fromUtf8(key), SearchCatalogue::optionalArg(p.templateId)}};
    };
}

inline SearchFormAction formAction(const char *id, const char *screen,
                               std::function<QVariantMap(const QVariantMap &)> arguments = {},
                               bool reportsTemplate = false)
{
    if (!arguments)
        arguments = [](const QVariantMap &) { return QVariantMap(); };
    return {QString::fromUtf8(id), QString::fromUtf8(screen), std::move(arguments), reportsTemplate};
}

// A form's screen handed the account's email alone.
inline QVariantMap userEmailOf(const QVariantMap &a)
{
    return {{"userEmail", SearchCatalogue::textArg(a, "userEmail")}};
}
// A design picker handed the user's id and the design in force, under `key`.
inline std::function<QVariantMap(const QVariantMap &)> templateChoice(const char *key)
{
    return [key](const QVariantMap &a) {
        return QVariantMap{{"userId", SearchCatalogue::textArg(a, "userId")},
                           {QString::fromUtf8(key), SearchCatalogue::templateArg(a, QString::fromUtf8(key))}};
    };
}

} // namespace SearchCatalogueRows
