// Template workbooks for users to fill in and load back. Written as the zipped
// XML parts of an .xlsx with QuaZip (platform/zip_archive.h): the libxlsxwriter
// package links the system minizip, whose zip functions QuaZip's own copy
// shadows once both are loaded in one process, so the two cannot live side by side.
#include "spreadsheet.h"
#include "zip_archive.h"

#include <QDate>
#include <QFile>

#include <algorithm>

namespace {

// XML 1.0 has no place for most control characters, nor for lone
// surrogates: they are written as Excel's own _xHHHH_ escapes, which every
// reader of workbooks turns back into the character. A literal "_xHHHH_" in
// the text is escaped itself, so it reads back as typed.
QString escapeForCell(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const auto escape = [&out](char16_t u) {
        // The code is padded to four digits, so a carriage return becomes "_x000D_". Upper case is
        // applied to the digits alone: the x must stay small, as decodeEscapes looks for a small
        // one.
        out += QStringLiteral("_x") + QStringLiteral("%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper() + QLatin1Char('_');
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // A carriage return is escaped too: XML readers turn a written one into a line feed.
        const bool allowed = u == 0x9 || u == 0xA || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u < 0xFFFE);
        // Asked before the allowed test, because either half of a surrogate pair lies outside the
        // allowed ranges and would be escaped on its own. A half without its partner does end up
        // escaped.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out += text.at(i);
            // Moves on to the low half, so the loop does not meet it again as a lone surrogate.
            out += text.at(++i);
        } else if (!allowed) {
            escape(u);
        } else if (u == u'_' && Spreadsheet::decodeEscapes(text.mid(i, 7)).size() == 1) {
            // A slice of seven characters shrinks to one when it is a whole escape, so a typed
            // "_x000D_" is written as "_x005F_x000D_". An underscore that ends the text is a slice
            // of one already and takes this branch too; it reads back the same.
            out += QStringLiteral("_x005F_"); // what a reader would take for an escape
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// Makes text fit for element content and for double-quoted attributes alike, since toHtmlEscaped
// covers the double quote as well as &, < and >. Cell escapes come first, while the text still
// consists of its own characters.
QByteArray xml(const QString &text) { return escapeForCell(text).toHtmlEscaped().toUtf8(); }

// Counts columns from 0 by the same letter steps as Spreadsheet::cellName, but gives bytes for
// direct use in the XML: 0 is "A", 26 is "AA".
QByteArray columnName(int column)
{
    QByteArray name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(char('A' + (n - 1) % 26));
    return name;
}

// Cell styles of the template's style sheet.
enum Style { Plain = 0, Header = 1, TextCell = 2, DateCell = 3 };

// Writes one row with its cells from column A on. A cell becomes a date number just when its
// column is a date column, the row is not the header and the text reads as an ISO date; in other
// cases it is written as text in the given style. The columns list may be shorter than the cells,
// and cells past its end count as text.
QByteArray rowXml(int number, const QStringList &cells, int style, const QList<Spreadsheet::TemplateColumn> &columns)
{
    QByteArray out = "<row r=\"" + QByteArray::number(number) + "\">";
    for (int c = 0; c < cells.size(); ++c) {
        const QByteArray ref = columnName(c) + QByteArray::number(number);
        const bool dateColumn = c < columns.size() && columns.at(c).type == Spreadsheet::TemplateColumn::Type::Date;
        const QDate date = QDate::fromString(cells.at(c).trimmed(), Qt::ISODate);
        if (style != Header && dateColumn && date.isValid()) {
            // Counts from the same day that serialDayAndTime uses for serials of 61 and up:
            // 2025-03-05 becomes 45721.
            const qint64 serial = QDate(1899, 12, 30).daysTo(date);
            out += "<c r=\"" + ref + "\" s=\"" + QByteArray::number(DateCell) + "\"><v>" + QByteArray::number(serial)
                + "</v></c>";
            continue;
        }
        // The text sits in the cell itself, so the workbook needs no table of shared strings. The
        // preserve mark keeps spaces at the start and end from being dropped.
        out += "<c r=\"" + ref + "\" s=\"" + QByteArray::number(style)
            + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + xml(cells.at(c)) + "</t></is></c>";
    }
    return out + "</row>";
}

// A choice list as a drop-down's formula: written out when it fits the 255
// characters a list may have and holds no comma, else a range of the
// hidden sheet of lists.
struct ChoiceList
{
    // Index of the column in the template, from 0.
    int column = 0;
    // Already escaped for XML; it is put into the sheet as it is.
    QByteArray formula;
};

} // namespace

namespace Spreadsheet {

// Cleans in an order that matters: forbidden characters go first, then the length is cut, and the
// ends are looked at again after the cut. Names that clean to nothing get a default, so the result
// is not empty.
QString cleanSheetName(const QString &name)
{
    QString clean;
    for (const QChar ch : name)
        if (!QStringLiteral(":\\/?*[]").contains(ch) && ch.unicode() >= 0x20)
            clean += ch;
    clean = clean.trimmed();
    // Taken off before the cut, so that these apostrophes use up none of the 31 characters.
    while (clean.startsWith(QLatin1Char('\'')))
        clean.remove(0, 1);
    clean = clean.left(31);
    // Done after the cut, which may itself have left an apostrophe at the end.
    while (clean.endsWith(QLatin1Char('\'')))
        clean.chop(1);
    // The cut or the loop above can leave a space at the end, which the earlier trim could not
    // see.
    clean = clean.trimmed();
    if (clean.isEmpty())
        return QStringLiteral("Sheet1");
    if (clean.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        return clean + QLatin1Char('1'); // Excel keeps that name for itself
    return clean;
}

QString writeTemplate(const QString &path, const QString &sheetName, const QStringList &headers,
                      const QList<QStringList> &sampleRows, const QList<double> &columnWidths)
{
    // Builds plain text columns that differ just in width. Passing a list of TemplateColumn
    // selects the other overload, so this one does not call itself.
    QList<TemplateColumn> columns;
    for (double width : columnWidths)
        columns.append(TemplateColumn{TemplateColumn::Type::Text, {}, width});
    return writeTemplate(path, sheetName, headers, sampleRows, columns);
}

// Builds all parts of the workbook in memory, then writes them to a file beside the target and
// renames it into place. Sheet names, part numbers and relation ids have to agree across the
// content types, the workbook, its relations and the part names, so a change to the sheet order
// touches all four. An empty result means success.
QString writeTemplate(const QString &path, const QString &sheetName, const QStringList &headers,
                      const QList<QStringList> &sampleRows, const QList<TemplateColumn> &columns,
                      const TemplateHeaderLook &look, const QString &emptySheetFirst)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QString name = cleanSheetName(sheetName);
    // Sheets of one workbook may not share a name, so a template called "Lists" has its lists kept
    // on "Choices".
    const QString listsName = name == QLatin1String("Lists") ? QStringLiteral("Choices") : QStringLiteral("Lists");

    // Drop-downs of the choice columns, and the hidden sheet for long lists.
    QList<ChoiceList> choiceLists;
    QList<QStringList> listColumns;
    // Columns described beyond the last header get no drop-down.
    for (int c = 0; c < columns.size() && c < headers.size(); ++c) {
        const QStringList &choices = columns.at(c).choices;
        if (choices.isEmpty())
            continue;
        const QString joined = choices.join(QLatin1Char(','));
        // A double quote also sends a list to the hidden sheet, because it would end the quoted
        // text of the formula. The length is counted before XML escaping, on the text as the
        // spreadsheet sees it.
        if (joined.size() <= 255 && !joined.contains(QLatin1Char('"'))
            && std::none_of(choices.begin(), choices.end(), [](const QString &v) { return v.contains(QLatin1Char(',')); })) {
            // The choices Cash and UPI give the formula "Cash,UPI", quotes included.
            choiceLists.append({c, "\"" + xml(joined) + "\""});
        } else {
            listColumns.append(choices);
            // The list has just been added, so its index is the size less one. A first long list
            // of 12 choices takes column A and gives the range $A$1:$A$12; the dollar signs keep
            // the range fixed for all rows of the drop-down.
            const QByteArray col = columnName(int(listColumns.size()) - 1);
            choiceLists.append({c, xml(listsName) + "!$" + col + "$1:$" + col + "$" + QByteArray::number(choices.size())});
        }
    }
    const bool hasLists = !listColumns.isEmpty();

    QByteArray types = head
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    // The sheets in order: an empty one first when asked, the template's,
    // then the hidden lists. Sheet n is worksheets/sheet<n>.xml; its
    // relation rId1 for the first, else rId<n + 1> (rId2 is the styles').
    struct SheetPart
    {
        QString name;
        QByteArray xml;
        bool hidden = false;
    };
    QList<SheetPart> sheets;
    const QString emptyName = cleanSheetName(emptySheetFirst);
    // The first test is needed because cleanSheetName turns an empty name into "Sheet1". An empty
    // sheet whose name is already taken by another sheet is left out.
    const bool emptyFirst = !emptySheetFirst.isEmpty() && emptyName != name && emptyName != listsName;
    if (emptyFirst)
        sheets.append({emptyName, head + "<worksheet xmlns=\"" + main + "\"><sheetData/></worksheet>"});
    // Remembers where the template's sheet stands, 0 or 1, as its XML is filled in once it has
    // been built.
    const qsizetype templateAt = sheets.size();
    sheets.append({name, {}});
    // The hidden sheet is not in the list yet, so it is counted by hand. An empty sheet, the
    // template and the lists give sheet1 to sheet3.
    for (int n = 1; n <= int(sheets.size()) + (hasLists ? 1 : 0); ++n)
        types += "<Override PartName=\"/xl/worksheets/sheet" + QByteArray::number(n)
            + ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    types += "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
             "</Types>";
    const QByteArray rootRels = head
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    // Must stay the last sheet added, because its XML is later put into sheets.last().
    if (hasLists)
        sheets.append({listsName, {}, true});
    QByteArray workbook = head + "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets>";
    QByteArray workbookRels = head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Workbook entries and their relations are written in one loop, so the ids on both sides
    // match. Three sheets get rId1, rId3 and rId4.
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const QByteArray id = "rId" + QByteArray::number(i == 0 ? 1 : i + 2);
        workbook += "<sheet name=\"" + xml(sheets.at(i).name) + "\" sheetId=\"" + n + "\""
            + (sheets.at(i).hidden ? " state=\"hidden\"" : "") + " r:id=\"" + id + "\"/>";
        workbookRels += "<Relationship Id=\"" + id + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        if (i == 0)
            workbookRels += "<Relationship Id=\"rId2\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>";
    }
    workbook += "</sheets></workbook>";
    workbookRels += "</Relationships>";
    // Style 1: bold header (on its fill where the look has one); style 2:
    // text, so phone numbers and pincodes keep leading zeros; style 3: a date
    // as yyyy-mm-dd.
    const auto argb = [](const QColor &c) { return QByteArray::number(c.rgba(), 16).toUpper().rightJustified(8, '0'); };
    const bool filled = look.fill.isValid();
    const QByteArray headerFont = look.text.isValid() ? "<font><b/><sz val=\"11\"/><color rgb=\"" + argb(look.text) + "\"/><name val=\"Calibri\"/></font>"
                                                      : QByteArray("<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font>");
    // Spreadsheet programs keep the first two fills, none and gray125, for themselves, so the
    // header's own fill is the third, at index 2.
    const QByteArray headerFill = filled ? "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + argb(look.fill)
                                               + "\"/><bgColor indexed=\"64\"/></patternFill></fill>"
                                         : QByteArray();
    // The four entries of cellXfs are addressed by position and must keep the order of the Style
    // enum. Format 49 is the built-in text format, and 164 is the first id free for custom ones.
    // The count attributes and the fillId of the header follow whether a fill is present.
    const QByteArray styles = head + "<styleSheet xmlns=\"" + main + "\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/></numFmts>"
        "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>" + headerFont + "</fonts>"
        "<fills count=\"" + QByteArray(filled ? "3" : "2") + "\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>" + headerFill + "</fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"" + QByteArray(filled ? "2" : "0") + "\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyNumberFormat=\"1\"" + QByteArray(filled ? " applyFill=\"1\"" : "") + "/>"
        "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
        "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
    // The file format fixes the order of the elements inside a worksheet: views, columns, data,
    // then validations. Excel reports a workbook as damaged when they are out of order.
    QByteArray sheet = head + "<worksheet xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\">";
    // Freezes the first row, so the headers stay in view while the user scrolls.
    if (!headers.isEmpty())
        sheet += "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                 "state=\"frozen\"/></sheetView></sheetViews>";
    if (!headers.isEmpty()) {
        sheet += "<cols>";
        for (int c = 0; c < headers.size(); ++c) {
            const bool date = c < columns.size() && columns.at(c).type == TemplateColumn::Type::Date;
            // Columns count from 1 here, unlike the loop. The style set on the column applies to
            // cells not yet written, so what a user types into empty rows is taken as text or as a
            // date too. Columns without a description get a width of 18.
            sheet += "<col min=\"" + QByteArray::number(c + 1) + "\" max=\"" + QByteArray::number(c + 1) + "\" width=\""
                + QByteArray::number(c < columns.size() ? columns.at(c).width : 18.0) + "\" style=\""
                + QByteArray::number(date ? DateCell : TextCell) + "\" customWidth=\"1\"/>";
        }
        sheet += "</cols>";
    }
    sheet += "<sheetData>";
    // Rows count from 1; samples start at row 2 below a header row, or at row 1 when there are no
    // headers.
    int number = 1;
    if (!headers.isEmpty())
        sheet += rowXml(number++, headers, Header, columns);
    for (const QStringList &r : sampleRows)
        sheet += rowXml(number++, r, TextCell, columns);
    sheet += "</sheetData>";
    if (!choiceLists.isEmpty()) {
        sheet += "<dataValidations count=\"" + QByteArray::number(choiceLists.size()) + "\">";
        for (const ChoiceList &list : choiceLists) {
            const QByteArray col = columnName(list.column);
            // Reaches from below the header to 1048576, the last row an .xlsx sheet can have, so
            // rows added by the user offer the list as well.
            sheet += "<dataValidation type=\"list\" allowBlank=\"1\" showErrorMessage=\"1\" sqref=\"" + col + "2:" + col
                + "1048576\"><formula1>" + list.formula + "</formula1></dataValidation>";
        }
        sheet += "</dataValidations>";
    }
    sheet += "</worksheet>";
    QByteArray lists;
    if (hasLists) {
        lists = head + "<worksheet xmlns=\"" + main + "\"><sheetData>";
        qsizetype longest = 0;
        for (const QStringList &l : listColumns)
            longest = std::max(longest, l.size());
        // The lists stand side by side, one to a column, so the sheet is as tall as the longest.
        // Shorter ones are filled up with empty cells, which stay out of their drop-downs because
        // each range ends at its own list's size.
        for (int r = 0; r < longest; ++r) {
            QStringList cells;
            for (const QStringList &l : listColumns)
                cells.append(r < l.size() ? l.at(r) : QString());
            // With no columns given, a choice that looks like a date is still written as text.
            lists += rowXml(r + 1, cells, TextCell, {});
        }
        lists += "</sheetData></worksheet>";
    }

    // Lies in the target's own directory, so the rename at the end stays within one file system. A
    // leftover of an earlier write is removed first.
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    sheets[templateAt].xml = sheet;
    if (hasLists)
        sheets.last().xml = lists;
    // The part names have to match the targets named in the relations and the overrides in the
    // content types, or a reader will not find them.
    QList<QPair<QString, QByteArray>> parts = {
        {QStringLiteral("[Content_Types].xml"), types},  {QStringLiteral("_rels/.rels"), rootRels},
        {QStringLiteral("xl/workbook.xml"), workbook},   {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
        {QStringLiteral("xl/styles.xml"), styles}};
    // Numbers the sheets by the same i + 1 that the workbook relations used.
    for (qsizetype i = 0; i < sheets.size(); ++i)
        parts.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheets.at(i).xml});
    // On a failure the partial file is removed, and a file already at the target path is left as
    // it was.
    if (const ZipArchive::Written written = ZipArchive::write(partial, parts); written != ZipArchive::Written::Done) {
        QFile::remove(partial);
        return written == ZipArchive::Written::NotCreated ? QStringLiteral("The template file cannot be created")
                                                          : QStringLiteral("The template file cannot be written");
    }
    // Replace the target only once the whole workbook is written.
    QFile::remove(path);
    // QFile::rename does not replace an existing file, which is why the old target is removed
    // before it.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return QStringLiteral("The template file cannot be written");
    }
    return {};
}

} // namespace Spreadsheet
