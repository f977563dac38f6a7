#pragma once
#include "invoice_record.h"
#include "ui/icons.h"

#include <QColor>
#include <QList>
#include <functional>
#include <optional>

class GlassButton;
class GlassPill;
class QLabel;
class QWidget;

// The pieces the invoice pages are built of, on the glass kit.
namespace InvoiceWidgets {

QList<QColor> backgroundSpots();
// The content at most 900 wide, centred; `fill`: it takes the whole height.
QWidget *centred(QWidget *content, bool fill = false);
// A frosted card opened by an icon badge and a title.
QWidget *card(const QString &title, MaterialIcon icon, QWidget *content);
QWidget *plainCard(QWidget *content, int padding = 18);
QLabel *caption(const QString &text);
QWidget *divider();
// How a row's label and value are set: the totals' rows (a bold row larger
// and darker), or the details' (the label always grey, the value semi-bold,
// a bold row's value larger and heavy).
enum class RowLook { Summary, Details };
// Label at the left, value at the right; a bold row is larger.
QWidget *summaryRow(const QString &label, const QString &value, bool bold = false, const QColor &color = {},
                    RowLook look = RowLook::Summary);
// Green, amber or red; `deep`: darkened to a lightness of at most 0.38 (lists and details).
QColor statusColor(Invoices::Status status, bool deep = false);
GlassPill *statusPill(Invoices::Status status, bool deep = false);
GlassButton *gradientButton(const QString &label, MaterialIcon icon, const QList<QColor> &colors, bool expand = false);
// The business header card's content: a spinner while it loads, the error
// with "Retry" when it failed, else logo, name, lines and INVOICE.
QWidget *businessHeader(bool loading, const std::optional<InstituteInfo> &info, const QString &error,
                        const std::function<void()> &retry);

} // namespace InvoiceWidgets
