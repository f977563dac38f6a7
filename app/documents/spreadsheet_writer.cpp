// Template workbooks for users to fill in and load back. Written as the zipped
// XML parts of an .xlsx with QuaZip: the libxlsxwriter package links the
// system minizip, whose zip functions QuaZip's own copy shadows once both are
// loaded in one process, so the two cannot live side by side.
#include "spreadsheet.h"

#include <QFile>

#include <quazip.h>
#include <quazipfile.h>

namespace {

QByteArray xml(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

QByteArray columnName(int column)
{
    QByteArray name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(char('A' + (n - 1) % 26));
    return name;
}

QByteArray rowXml(int number, const QStringList &cells, int style)
{
    QByteArray out = "<row r=\"" + QByteArray::number(number) + "\">";
    for (int c = 0; c < cells.size(); ++c)
        out += "<c r=\"" + columnName(c) + QByteArray::number(number) + "\" s=\"" + QByteArray::number(style)
            + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + xml(cells.at(c)) + "</t></is></c>";
    return out + "</row>";
}

} // namespace

namespace Spreadsheet {

QString writeTemplate(const QString &path, const QString &sheetName, const QStringList &headers,
                      const QList<QStringList> &sampleRows, const QList<double> &columnWidths)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray types = head
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
          "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
          "</Types>";
    const QByteArray rootRels = head
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    const QString name = sheetName.trimmed().isEmpty() ? QStringLiteral("Sheet1") : sheetName.left(31);
    const QByteArray workbook = head + "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets><sheet name=\""
        + xml(name) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray workbookRels = head
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
          "<Relationship Id=\"rId2\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/></Relationships>";
    // Style 1: bold header; style 2: text, so phone numbers and pincodes keep leading zeros.
    const QByteArray styles = head + "<styleSheet xmlns=\"" + main + "\">"
        "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font><font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyNumberFormat=\"1\"/>"
        "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
    QByteArray sheet = head + "<worksheet xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\">";
    if (!headers.isEmpty())
        sheet += "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                 "state=\"frozen\"/></sheetView></sheetViews>";
    if (!headers.isEmpty()) {
        sheet += "<cols>";
        for (int c = 0; c < headers.size(); ++c)
            sheet += "<col min=\"" + QByteArray::number(c + 1) + "\" max=\"" + QByteArray::number(c + 1) + "\" width=\""
                + QByteArray::number(c < columnWidths.size() ? columnWidths.at(c) : 18.0) + "\" style=\"2\" customWidth=\"1\"/>";
        sheet += "</cols>";
    }
    sheet += "<sheetData>";
    int number = 1;
    if (!headers.isEmpty())
        sheet += rowXml(number++, headers, 1);
    for (const QStringList &r : sampleRows)
        sheet += rowXml(number++, r, 2);
    sheet += "</sheetData></worksheet>";

    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    {
        QuaZip zip(partial);
        if (!zip.open(QuaZip::mdCreate))
            return QStringLiteral("The template file cannot be created");
        const QList<QPair<QString, QByteArray>> parts = {
            {QStringLiteral("[Content_Types].xml"), types},  {QStringLiteral("_rels/.rels"), rootRels},
            {QStringLiteral("xl/workbook.xml"), workbook},   {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
            {QStringLiteral("xl/styles.xml"), styles},       {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}};
        for (const auto &[entry, data] : parts) {
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry)) || file.write(data) != data.size()) {
                zip.close();
                QFile::remove(partial);
                return QStringLiteral("The template file cannot be written");
            }
            file.close();
        }
        zip.close();
        if (zip.getZipError() != 0) {
            QFile::remove(partial);
            return QStringLiteral("The template file cannot be written");
        }
    }
    // Replace the target only once the whole workbook is written.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return QStringLiteral("The template file cannot be written");
    }
    return {};
}

} // namespace Spreadsheet
