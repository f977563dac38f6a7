#pragma once
#include "platform_export.h"

#include <QLibrary>
#include <QString>

// Parts of the program that bring big libraries of their own (the PDF pages,
// video playback) and that the start needs none of: each is a library of its
// own beside this one, loaded the first time it is asked for and kept loaded.
namespace LateLibrary {

// Loads the library `name` (file tessarivolund-<name>, or libtessarivolund-<name>,
// beside the platform library) with `hints` the first time. False when it
// cannot be, with why in `problem`. Any thread.
TESSA_PLATFORM_EXPORT bool load(const char *name, QLibrary::LoadHints hints = {}, QString *problem = nullptr);
// The entry `symbol` of the library `name`, loaded first if need be. Null
// when it cannot be had, with why in `problem`.
TESSA_PLATFORM_EXPORT QFunctionPointer resolve(const char *name, const char *symbol, QString *problem = nullptr);

// The folder the program's libraries are loaded from.
TESSA_PLATFORM_EXPORT QString folder();

} // namespace LateLibrary
