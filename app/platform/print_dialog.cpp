/*
 * Resolves the printing library's entry on each call and hands it `print`; fails when there is
 * none.
 */
#include "print_dialog.h"

#include "late_library.h"

bool PrintDialog::open(QWidget *parent, std::function<void(QPagedPaintDevice *)> print, QString *problem)
{
    const auto entry = reinterpret_cast<Entry>(LateLibrary::resolve(kLibrary, kEntry, problem));
    if (!entry)
        return false;
    entry(parent, std::move(print));
    return true;
}
