// Template workbooks for users to fill in and load back.
#include "spreadsheet.h"

#include <xlsxwriter.h>

namespace Spreadsheet {

QString writeTemplate(const QString &path, const QString &sheetName, const QStringList &headers,
                      const QList<QStringList> &sampleRows, const QList<double> &columnWidths)
{
    const QByteArray file = path.toLocal8Bit();
    lxw_workbook *book = workbook_new(file.constData());
    if (!book)
        return QStringLiteral("The template file cannot be created");
    const QByteArray name = sheetName.left(31).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book, name.isEmpty() ? nullptr : name.constData());
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    // Every cell is text, so phone numbers and pincodes keep their leading zeros.
    lxw_format *text = workbook_add_format(book);
    format_set_num_format(text, "@");
    for (int c = 0; c < headers.size(); ++c) {
        const double width = c < columnWidths.size() ? columnWidths.at(c) : 18.0;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, text);
        worksheet_write_string(sheet, 0, lxw_col_t(c), headers.at(c).toUtf8().constData(), bold);
    }
    if (!headers.isEmpty())
        worksheet_freeze_panes(sheet, 1, 0);
    for (int r = 0; r < sampleRows.size(); ++r)
        for (int c = 0; c < sampleRows.at(r).size(); ++c)
            worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), sampleRows.at(r).at(c).toUtf8().constData(), text);
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        return QStringLiteral("The template file cannot be written: %1").arg(QString::fromUtf8(lxw_strerror(err)));
    return {};
}

} // namespace Spreadsheet
