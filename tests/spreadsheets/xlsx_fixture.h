/*
 * Builds .xlsx packages as lists of entry names and bytes and writes them out through QuaZip. The
 * cell and row helpers return XML fragments, which the caller joins and hands over as the rows of
 * the first sheet; the parts around them are then generated to match. QString values are escaped
 * on the way in, while QByteArray values and cell references go into the XML as given, so they
 * must already be well formed. A finished archive's bytes can be searched again for the place of
 * an entry, and a separate streaming writer makes parts too big to hold in memory.
 */
#pragma once
// Small workbooks written by the tests: zipped XML parts we control exactly.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>

#include <utility>

namespace XlsxFixture {

// Entries deflated, or stored as they are when named in `stored`.
inline bool zip(const QString &path, const QList<QPair<QString, QByteArray>> &entries, const QStringList &stored = {})
{
    QuaZip z(path);
    if (!z.open(QuaZip::mdCreate))
        return false;
    // Entries land in the archive in list order, and the first one that cannot be opened ends the
    // writing with false.
    for (const auto &[name, data] : entries) {
        QuaZipFile f(&z);
        const bool plain = stored.contains(name);
        // Method 0 with level 0 copies the bytes unchanged, so a stored entry can be found in the
        // archive byte for byte. The nullptr means no password.
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, plain ? 0 : Z_DEFLATED,
                    plain ? 0 : Z_DEFAULT_COMPRESSION))
            return false;
        f.write(data);
        f.close();
    }
    // Closing writes the zip's central directory, so the error code is read after it; read
    // earlier, it would miss a failure there.
    z.close();
    return z.getZipError() == 0;
}

// Where an entry's data (as written: deflated or stored) stands in a zip's
// bytes, from its local header: offset and size; {-1, 0} when not found.
inline std::pair<qsizetype, qsizetype> entryData(const QByteArray &zip, const QString &name)
{
    // Reads a little-endian number from its highest byte down: bytes 34 12 give 0x12, then 0x1234.
    // The quint8 cast keeps bytes from 0x80 up from being sign-extended. It checks no bounds
    // itself; the loop below makes sure that the 30 fixed header bytes are there.
    const auto le = [&zip](qsizetype at, int bytes) {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | quint8(zip.at(at + i));
        return qsizetype(v);
    };
    const QByteArray wanted = name.toUtf8();
    // The signature can also turn up by chance inside an entry's data, so a hit counts only when
    // the name after it matches too. The data follows the 30 fixed bytes, the name and the extra
    // field: for "[Content_Types].xml" (19 bytes) at offset 0 with no extra field it starts at 49.
    // The size is the compressed one from offset 18.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0 && at + 30 <= zip.size(); at = zip.indexOf("PK\x03\x04", at + 4)) {
        const qsizetype nameLength = le(at + 26, 2);
        if (zip.mid(at + 30, nameLength) == wanted)
            return {at + 30 + nameLength + le(at + 28, 2), le(at + 18, 4)};
    }
    return {-1, 0};
}

// The parts of a workbook of one sheet with the given <sheetData> rows,
// shared strings and custom number formats (id → code) used by cell styles
// in order: style index i uses format id `xfFormats[i]`.
inline QList<QPair<QString, QByteArray>> parts(const QByteArray &sheetRows, const QStringList &shared = {},
                                               const QList<QPair<int, QString>> &customFormats = {},
                                               const QList<int> &xfFormats = {0}, bool date1904 = false,
                                               const QByteArray &sheetName = "Members")
{
    // A shared string is referred to by its position in this table, so the order of `shared`
    // matters and duplicates keep separate indexes. xml:space keeps leading and trailing blanks.
    QByteArray sst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const QString &s : shared)
        sst += "<si><t xml:space=\"preserve\">" + s.toHtmlEscaped().toUtf8() + "</t></si>";
    sst += "</sst>";
    QByteArray styles = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts>";
    // toHtmlEscaped also turns double quotes into entities, which a format code with quoted text
    // needs inside an attribute.
    for (const auto &[id, code] : customFormats)
        styles += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\"" + code.toHtmlEscaped().toUtf8() + "\"/>";
    styles += "</numFmts><cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs><cellXfs>";
    // The position in this list is what a cell's s attribute names: with xfFormats {0, 14}, a cell
    // of style 1 gets format id 14. The default list has just style 0.
    for (int id : xfFormats)
        styles += "<xf numFmtId=\"" + QByteArray::number(id) + "\" xfId=\"0\"/>";
    styles += "</cellXfs></styleSheet>";
    // The sheet order here decides which sheet is first. sheetName is not escaped, so a name with
    // & or < has to come in as entities. With date1904 set, day numbers count from 1904, 1462 days
    // later than in the 1900 system.
    const QByteArray workbookXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        + QByteArray(date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>")
        + "<sheets><sheet name=\"" + sheetName + "\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Other\" sheetId=\"2\" r:id=\"rId9\"/></sheets></workbook>";
    // The second sheet's relationship stands before the first's, so a reader that takes the first
    // worksheet relationship instead of following r:id ends up in sheet2.xml. Targets are relative
    // to xl/ and must agree with the entry names returned below.
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "</Relationships>";
    const QByteArray rootRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    const QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        + sheetRows + "</sheetData></worksheet>";
    // Its one cell has a text that gives away a reader which opened the wrong sheet.
    const QByteArray other =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>not the first sheet</t></is></c></row></sheetData></worksheet>";
    return {{QStringLiteral("[Content_Types].xml"), "<?xml version=\"1.0\"?><Types/>"},
            {QStringLiteral("_rels/.rels"), rootRels},
            {QStringLiteral("xl/workbook.xml"), workbookXml},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
            {QStringLiteral("xl/sharedStrings.xml"), sst},
            {QStringLiteral("xl/styles.xml"), styles},
            {QStringLiteral("xl/worksheets/sheet1.xml"), sheet},
            {QStringLiteral("xl/worksheets/sheet2.xml"), other}};
}

// Such a workbook written to `path`.
inline bool workbook(const QString &path, const QByteArray &sheetRows, const QStringList &shared = {},
                     const QList<QPair<int, QString>> &customFormats = {}, const QList<int> &xfFormats = {0},
                     bool date1904 = false, const QByteArray &sheetName = "Members")
{
    return zip(path, parts(sheetRows, shared, customFormats, xfFormats, date1904, sheetName));
}

// An inline-string cell.
inline QByteArray text(const char *ref, const QString &value)
{
    return "<c r=\"" + QByteArray(ref) + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + value.toHtmlEscaped().toUtf8()
        + "</t></is></c>";
}
inline QByteArray number(const char *ref, const QByteArray &value, int style = 0)
{
    // The value is passed as text, so a test decides the exact spelling of the number, such as 1E2
    // against 100. style is an index into xfFormats, not a format id.
    return "<c r=\"" + QByteArray(ref) + "\" s=\"" + QByteArray::number(style) + "\"><v>" + value + "</v></c>";
}
inline QByteArray row(int r, const QByteArray &cells)
{
    // Rows count from 1 in the sheet XML, and r has to agree with the row in the references of
    // `cells`.
    return "<row r=\"" + QByteArray::number(r) + "\">" + cells + "</row>";
}

// A zip whose entry `name` is `chunk` written `times` times, streamed so the
// test itself never holds it whole; deflated at zlib `level`.
inline bool zipWithRepeatedPart(const QString &path, const QList<QPair<QString, QByteArray>> &others, const QString &name, const QByteArray &head,
                         const QByteArray &chunk, qint64 times, const QByteArray &tail, int level = Z_DEFAULT_COMPRESSION)
{
    QuaZip z(path);
    if (!z.open(QuaZip::mdCreate))
        return false;
    for (const auto &[entry, data] : others) {
        // Lets a caller pass the whole list from parts() and have one part replaced; otherwise the
        // archive would hold two entries of that name.
        if (entry == name)
            continue;
        QuaZipFile f(&z);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(entry)))
            return false;
        f.write(data);
        f.close();
    }
    QuaZipFile f(&z);
    if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, level))
        return false;
    f.write(head);
    // Joining 4096 chunks first keeps the number of write calls low; the memory used is 4096 times
    // the chunk's size, whatever `times` is.
    QByteArray block;
    for (int i = 0; i < 4096; ++i)
        block += chunk;
    // Whole blocks are written, so the count goes up to the next multiple of 4096: times = 5000
    // gives two blocks, 8192 chunks, and 0 gives none.
    for (qint64 written = 0; written < times; written += 4096)
        f.write(block);
    f.write(tail);
    f.close();
    z.close();
    return z.getZipError() == 0;
}

} // namespace XlsxFixture
