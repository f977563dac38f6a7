#pragma once
// Workbooks of a few KB whose styles ask for work out of proportion to their
// size: thousands of cell styles naming long number formats, and the styles
// part named by thousands of relationships. Shared by the reader's tests and
// its benchmark (bench/bench_spreadsheet).
#include "xlsx_fixture.h"

namespace CraftedStyles {

struct Shape
{
    int cellStyles = 1;
    int numberFormats = 1;     // custom formats, ids from 164; style i names 164 + i % numberFormats
    int formatLength = 10;     // characters of each format's code: a date format padded with quoted text
    int styleRelationships = 1; // relationships naming the styles part
};

// A sheet whose A1 is "Joined" and A2 the day 2023-03-15 (serial 45000) in
// the last cell style, which shows it as a date.
inline QList<QPair<QString, QByteArray>> parts(const Shape &shape)
{
    using namespace XlsxFixture;
    const QByteArray date = "dd/mm/yyyy";
    const QByteArray code = shape.formatLength > date.size() + 2
        ? "&quot;" + QByteArray(shape.formatLength - date.size() - 2, 'x') + "&quot;" + date
        : date;
    QByteArray styles = "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts>";
    for (int f = 0; f < shape.numberFormats; ++f)
        styles += "<numFmt numFmtId=\"" + QByteArray::number(164 + f) + "\" formatCode=\"" + code + "\"/>";
    styles += "</numFmts><cellXfs>";
    for (int i = 0; i < shape.cellStyles; ++i)
        styles += "<xf numFmtId=\"" + QByteArray::number(164 + i % shape.numberFormats) + "\"/>";
    styles += "</cellXfs></styleSheet>";

    QByteArray rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                      "Target=\"worksheets/sheet1.xml\"/>";
    for (int r = 0; r < shape.styleRelationships; ++r)
        rels += "<Relationship Id=\"rS" + QByteArray::number(r)
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>";
    rels += "</Relationships>";

    auto entries = XlsxFixture::parts(row(1, text("A1", QStringLiteral("Joined")))
                                      + row(2, number("A2", "45000", shape.cellStyles - 1)));
    for (auto &[name, data] : entries) {
        if (name == QLatin1String("xl/styles.xml"))
            data = styles;
        else if (name == QLatin1String("xl/_rels/workbook.xml.rels"))
            data = rels;
    }
    return entries;
}

} // namespace CraftedStyles
