/*
 * Marks symbols as exported while the library itself is built, imported elsewhere.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(TESSA_PLATFORM_LIBRARY)
#define TESSA_PLATFORM_EXPORT Q_DECL_EXPORT
#else
#define TESSA_PLATFORM_EXPORT Q_DECL_IMPORT
#endif
