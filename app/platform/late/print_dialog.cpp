// The print dialog, loaded the first time something is printed.
#include "print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

extern "C" Q_DECL_EXPORT void tessarivolund_print_dialog(QWidget *parent, std::function<void(QPagedPaintDevice *)> print)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_print_dialog), PrintDialog::Entry>);
    // Not waited for in a loop of its own: its answer comes as a signal.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    auto *dialog = new QPrintDialog(printer, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QObject::destroyed, dialog, [printer] { delete printer; });
    QObject::connect(dialog, qOverload<>(&QDialog::accepted), dialog, [printer, print = std::move(print)] { print(printer); });
    dialog->open();
}
