#pragma once
#include "platform_export.h"

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// The system's print dialog. Qt's printing support is a library of its own
// beside this one (late/print_dialog.cpp), loaded the first time something
// is printed: the start needs none of it.
namespace PrintDialog {

// Opens the dialog over `parent` and returns at once (its answer comes
// later); once the user accepts, `print` draws onto the chosen printer.
// False, with why in `problem`, where this installation cannot print.
TESSA_PLATFORM_EXPORT bool open(QWidget *parent, std::function<void(QPagedPaintDevice *)> print, QString *problem = nullptr);

// The entry of the printing library: void (QWidget *, std::function<...>).
inline constexpr char kLibrary[] = "print";
inline constexpr char kEntry[] = "tessarivolund_print_dialog";
using Entry = void (*)(QWidget *parent, std::function<void(QPagedPaintDevice *)> print);

} // namespace PrintDialog
