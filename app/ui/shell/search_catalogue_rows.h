#pragma once
#include "search_catalogue.h"

// Short builders for the catalogue tables.
namespace SearchCatalogueRows {
inline GlobalSearchEntry form(const char *title, const char *description, const char *category, QString image,
                              const char *action, QVariantMap args)
{
    GlobalSearchEntry e;
    e.title = QString::fromUtf8(title);
    e.description = QString::fromUtf8(description);
    e.category = QString::fromUtf8(category);
    e.imageUrl = std::move(image);
    e.isForm = true;
    e.action = QString::fromUtf8(action);
    e.args = std::move(args);
    return e;
}

inline GlobalSearchEntry page(const char *title, const char *description, const char *category, QString image,
                              const char *screen, QVariantMap pageArgs = {})
{
    GlobalSearchEntry e;
    e.title = QString::fromUtf8(title);
    e.description = QString::fromUtf8(description);
    e.category = QString::fromUtf8(category);
    e.imageUrl = std::move(image);
    e.page = QString::fromUtf8(screen);
    e.pageArgs = std::move(pageArgs);
    return e;
}

inline QString folder(const char *file) { return SearchCatalogue::folderImage(QString::fromUtf8(file)); }
inline QString secondary(const char *file) { return SearchCatalogue::secondaryImage(QString::fromUtf8(file)); }

inline SearchFormAction action(const char *id, const char *screen,
                               std::function<QVariantMap(const QVariantMap &)> arguments = {},
                               bool reportsTemplate = false)
{
    if (!arguments)
        arguments = [](const QVariantMap &) { return QVariantMap(); };
    return {QString::fromUtf8(id), QString::fromUtf8(screen), std::move(arguments), reportsTemplate};
}
} // namespace SearchCatalogueRows
