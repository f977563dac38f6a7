// Reading .xlsx workbooks: a zip of XML parts. Only what a data import needs:
// the first sheet's cells with shared and inline strings, numbers, truth
// values, errors, formula results as saved, and dates by number format.
#include "spreadsheet.h"

#include <QHash>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace {

using Sheet = SpreadsheetSheet;
using Cell = SpreadsheetCell;

const QString damaged = QStringLiteral("The workbook is damaged or not a valid .xlsx file");

class Package
{
public:
    explicit Package(const QString &path) : m_zip(path) {}
    bool open()
    {
        if (!m_zip.open(QuaZip::mdUnzip))
            return false;
        for (const QString &name : m_zip.getFileNameList())
            m_names.insert(name.toLower(), name);
        return true;
    }
    bool has(const QString &name) const { return m_names.contains(normal(name)); }
    // The entry's bytes; no value when it is missing or cannot be inflated.
    std::optional<QByteArray> read(const QString &name)
    {
        const QString real = m_names.value(normal(name));
        if (real.isEmpty() || !m_zip.setCurrentFile(real))
            return std::nullopt;
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray data = file.readAll();
        const bool ok = file.getZipError() == UNZ_OK;
        file.close();
        if (!ok || file.getZipError() != UNZ_OK)
            return std::nullopt;
        return data;
    }

private:
    static QString normal(QString name)
    {
        while (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        return name.toLower();
    }
    QuaZip m_zip;
    QHash<QString, QString> m_names; // lower-cased to real
};

// "xl/" + "worksheets/sheet1.xml", with "../" and absolute targets.
QString resolve(const QString &baseDir, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = baseDir.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".."))
            parts.removeLast();
        else if (p != QLatin1String("."))
            parts.append(p);
    }
    return parts.join(QLatin1Char('/'));
}

QHash<QString, QString> relationships(const QByteArray &xml)
{
    QHash<QString, QString> byId;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship"))
            byId.insert(r.attributes().value(QLatin1String("Id")).toString(),
                        r.attributes().value(QLatin1String("Target")).toString());
    }
    return byId;
}

// Text of the element the reader stands on (t, or si/is with runs), leaving
// out phonetic guides.
QString richText(QXmlStreamReader &r)
{
    QString text;
    const QString outer = r.name().toString();
    int phonetic = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (r.name() == QLatin1String("t") && phonetic == 0)
                text += r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("rPh"))
                --phonetic;
            else if (r.name() == outer)
                break;
        } else if (r.isCharacters() && outer == QLatin1String("t")) {
            text += r.text();
        }
    }
    return text;
}

std::optional<QStringList> sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            strings.append(richText(r));
    }
    if (r.hasError())
        return std::nullopt;
    return strings;
}

struct Styles
{
    QList<Spreadsheet::FormatKind> xfKinds; // by cell style index
};

std::optional<Styles> styles(const QByteArray &xml)
{
    QHash<int, QString> codes;
    QList<int> xfFormats;
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto name = r.name();
            if (name == QLatin1String("numFmt"))
                codes.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                             r.attributes().value(QLatin1String("formatCode")).toString());
            else if (name == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (name == QLatin1String("xf") && inCellXfs)
                xfFormats.append(r.attributes().value(QLatin1String("numFmtId")).toInt());
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    if (r.hasError())
        return std::nullopt;
    Styles s;
    for (int id : xfFormats)
        s.xfKinds.append(Spreadsheet::formatKind(id, codes.value(id)));
    return s;
}

// "AB12" → column 27 (from 0); -1 when there is no letter part.
int columnOf(QStringView ref)
{
    int col = 0;
    int letters = 0;
    for (QChar ch : ref) {
        const char16_t u = ch.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        col = col * 26 + (u - 'A' + 1);
        ++letters;
        if (letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : col - 1;
}

int rowOf(QStringView ref)
{
    int i = 0;
    while (i < ref.size() && ref.at(i).isLetter())
        ++i;
    bool ok = false;
    const int n = ref.mid(i).toInt(&ok);
    return ok ? n : 0;
}

Cell numberCell(const QString &value, Spreadsheet::FormatKind kind, bool date1904, bool *ok)
{
    Cell cell;
    const double n = value.trimmed().toDouble(ok);
    if (!*ok)
        return cell;
    if (kind == Spreadsheet::FormatKind::Date && n >= 0) {
        const QDateTime dt = Spreadsheet::serialToDateTime(n, date1904);
        cell.kind = Cell::Kind::Date;
        cell.date = dt.date();
        cell.time = dt.time();
    } else if (kind == Spreadsheet::FormatKind::Time && n >= 0) {
        cell.kind = Cell::Kind::Time;
        cell.time = Spreadsheet::serialToDateTime(n, date1904).time();
    } else {
        cell.kind = Cell::Kind::Number;
        cell.number = n;
    }
    return cell;
}

// One <c> element; the reader stands on its start.
Cell readCell(QXmlStreamReader &r, const QXmlStreamAttributes &attributes, const QStringList &strings,
              const Styles &st, bool date1904, QString *error)
{
    const QStringView type = attributes.value(QLatin1String("t"));
    const int style = attributes.value(QLatin1String("s")).toInt();
    const Spreadsheet::FormatKind kind = style >= 0 && style < st.xfKinds.size() ? st.xfKinds.at(style)
                                                                                 : Spreadsheet::FormatKind::Plain;
    QString value;
    bool hasValue = false;
    bool formula = false;
    QString inlineText;
    bool hasInline = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("v")) {
                value = r.readElementText();
                hasValue = true;
            } else if (r.name() == QLatin1String("f")) {
                formula = true;
                r.skipCurrentElement();
            } else if (r.name() == QLatin1String("is")) {
                inlineText = richText(r);
                hasInline = true;
            } else {
                r.skipCurrentElement();
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            break;
        }
    }
    Cell cell;
    cell.formula = formula;
    if (type == QLatin1String("inlineStr")) {
        if (hasInline) {
            cell.kind = Cell::Kind::Text;
            cell.text = inlineText;
        }
    } else if (!hasValue) {
        // A formula never computed (no saved result) reads as empty, not as its formula.
    } else if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= strings.size()) {
            *error = damaged;
            return cell;
        }
        cell.kind = Cell::Kind::Text;
        cell.text = strings.at(index);
    } else if (type == QLatin1String("str")) {
        cell.kind = Cell::Kind::Text;
        cell.text = value;
    } else if (type == QLatin1String("b")) {
        cell.kind = Cell::Kind::Boolean;
        cell.number = value.trimmed() == QLatin1String("1") ? 1 : 0;
    } else if (type == QLatin1String("e")) {
        cell.kind = Cell::Kind::Error;
        cell.text = value;
    } else if (type == QLatin1String("d")) {
        const QDateTime dt = QDateTime::fromString(value.trimmed(), Qt::ISODate);
        if (dt.isValid()) {
            cell.kind = kind == Spreadsheet::FormatKind::Time ? Cell::Kind::Time : Cell::Kind::Date;
            cell.date = dt.date();
            cell.time = dt.time();
        } else if (const QDate d = QDate::fromString(value.trimmed(), Qt::ISODate); d.isValid()) {
            cell.kind = Cell::Kind::Date;
            cell.date = d;
        } else {
            cell.kind = Cell::Kind::Text;
            cell.text = value;
        }
    } else {
        bool ok = false;
        const bool wasFormula = cell.formula;
        cell = numberCell(value, kind, date1904, &ok);
        cell.formula = wasFormula;
        if (!ok) {
            cell.kind = Cell::Kind::Text; // a number the file got wrong: keep what it says
            cell.text = value;
        }
    }
    return cell;
}

Result<Sheet> readSheet(const QByteArray &xml, const QStringList &strings, const Styles &st, bool date1904,
                        int maxColumns)
{
    Sheet sheet;
    QXmlStreamReader r(xml);
    SpreadsheetRow *row = nullptr;
    int nextCol = 0;
    QString error;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        if (name == QLatin1String("row")) {
            SpreadsheetRow newRow;
            const int number = r.attributes().value(QLatin1String("r")).toInt();
            const int previous = sheet.rows.isEmpty() ? 0 : sheet.rows.last().number;
            newRow.number = number > previous ? number : previous + 1;
            if (maxColumns > 0)
                newRow.cells.reserve(maxColumns); // one allocation a row, not one a cell
            sheet.rows.append(newRow);
            row = &sheet.rows.last();
            nextCol = 0;
        } else if (name == QLatin1String("c")) {
            if (!row) {
                r.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attributes = r.attributes();
            const QStringView ref = attributes.value(QLatin1String("r"));
            int col = ref.isEmpty() ? nextCol : columnOf(ref);
            if (col < 0 || (!ref.isEmpty() && rowOf(ref) != 0 && rowOf(ref) != row->number))
                return Result<Sheet>::failure(damaged);
            Cell cell = readCell(r, attributes, strings, st, date1904, &error);
            if (!error.isEmpty())
                return Result<Sheet>::failure(error);
            nextCol = col + 1;
            if (maxColumns > 0 && col >= maxColumns)
                continue;
            if (cell.kind == Cell::Kind::Empty && !cell.formula)
                continue; // a styled blank: no value
            while (row->cells.size() <= col)
                row->cells.append(Cell{});
            row->cells[col] = cell;
        } else if (name == QLatin1String("sheetData")) {
            continue;
        }
    }
    if (r.hasError())
        return Result<Sheet>::failure(damaged);
    return sheet;
}

} // namespace

namespace Spreadsheet {

Result<SpreadsheetSheet> readXlsxFirstSheet(const QString &path, int maxColumns)
{
    Package pkg(path);
    if (!pkg.open())
        return Result<Sheet>::failure(QStringLiteral("The file is not an .xlsx workbook or cannot be opened"));

    QString workbookPath = QStringLiteral("xl/workbook.xml");
    if (const auto rootRels = pkg.read(QStringLiteral("_rels/.rels"))) {
        QXmlStreamReader r(*rootRels);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("Relationship")
                && r.attributes().value(QLatin1String("Type")).endsWith(QLatin1String("/officeDocument")))
                workbookPath = resolve({}, r.attributes().value(QLatin1String("Target")).toString());
        }
    }
    const auto workbook = pkg.read(workbookPath);
    if (!workbook)
        return Result<Sheet>::failure(QStringLiteral("The file is not an .xlsx workbook (it has no workbook part)"));
    const QString baseDir = workbookPath.section(QLatin1Char('/'), 0, -2);
    const QString relsPath = (baseDir.isEmpty() ? QString() : baseDir + QLatin1Char('/')) + QStringLiteral("_rels/")
        + workbookPath.section(QLatin1Char('/'), -1) + QStringLiteral(".rels");
    const auto relsXml = pkg.read(relsPath);
    const QHash<QString, QString> rels = relsXml ? relationships(*relsXml) : QHash<QString, QString>{};

    QString sheetName;
    QString sheetRel;
    bool date1904 = false;
    {
        QXmlStreamReader r(*workbook);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            if (r.name() == QLatin1String("workbookPr")) {
                const auto v = r.attributes().value(QLatin1String("date1904"));
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (r.name() == QLatin1String("sheet") && sheetRel.isEmpty()) {
                sheetName = r.attributes().value(QLatin1String("name")).toString();
                for (const auto &a : r.attributes())
                    if (a.name() == QLatin1String("id"))
                        sheetRel = a.value().toString();
            }
        }
        if (r.hasError())
            return Result<Sheet>::failure(damaged);
    }
    if (sheetRel.isEmpty() || !rels.contains(sheetRel))
        return Result<Sheet>::failure(QStringLiteral("The workbook has no sheet to read"));
    const QString sheetPath = resolve(baseDir, rels.value(sheetRel));

    QStringList strings;
    for (const auto &[id, target] : rels.asKeyValueRange()) {
        Q_UNUSED(id)
        if (target.endsWith(QLatin1String("sharedStrings.xml"), Qt::CaseInsensitive)) {
            const auto xml = pkg.read(resolve(baseDir, target));
            const auto list = xml ? sharedStrings(*xml) : std::nullopt;
            if (!list)
                return Result<Sheet>::failure(damaged);
            strings = *list;
        }
    }
    Styles st;
    for (const auto &[id, target] : rels.asKeyValueRange()) {
        Q_UNUSED(id)
        if (target.endsWith(QLatin1String("styles.xml"), Qt::CaseInsensitive)) {
            const auto xml = pkg.read(resolve(baseDir, target));
            const auto parsed = xml ? styles(*xml) : std::nullopt;
            if (!parsed)
                return Result<Sheet>::failure(damaged);
            st = *parsed;
        }
    }
    const auto sheetXml = pkg.read(sheetPath);
    if (!sheetXml)
        return Result<Sheet>::failure(damaged);
    Result<Sheet> sheet = readSheet(*sheetXml, strings, st, date1904, maxColumns);
    if (sheet)
        sheet.value().name = sheetName;
    return sheet;
}

} // namespace Spreadsheet
