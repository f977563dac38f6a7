// Reading .xlsx workbooks: a zip of XML parts. Only what a data import needs:
// the first sheet's cells with shared and inline strings, numbers, truth
// values, errors, formula results as saved, and dates by number format.
// Workbooks come from outside: every part is streamed through a counting
// device with limits, so a crafted file is refused with a sentence instead
// of taking the memory or the time it asks for.
#include "spreadsheet.h"

#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <cmath>
#include <memory>

namespace {

using Sheet = SpreadsheetSheet;
using Cell = SpreadsheetCell;

const QString damaged = QStringLiteral("The workbook is damaged or not a valid .xlsx file");

QString sizeText(qint64 bytes)
{
    return bytes >= (1 << 20) ? QStringLiteral("%1 MB").arg(bytes >> 20) : QStringLiteral("%1 KB").arg(bytes >> 10);
}

// What the parts of one workbook have used so far, and the first limit hit.
struct Budget
{
    const SpreadsheetReadOptions &options;
    qint64 bytes = 0;
    qint64 text = 0;
    QString failure;
    const SpreadsheetLimits &limits() const { return options.limits; }
    bool fail(const QString &why)
    {
        if (failure.isEmpty())
            failure = why;
        return false;
    }
    // Counts characters of text kept; false past the limit.
    bool keepText(qsizetype chars)
    {
        text += chars;
        if (text <= limits().textChars)
            return true;
        return fail(Spreadsheet::tooMuchTextText(limits()));
    }
    QString tooLongCell() const
    {
        return QStringLiteral("A cell of the workbook holds more than %1 characters, more than a spreadsheet cell "
                              "can hold")
            .arg(limits().cellLength);
    }
};

// One zip entry as a device that counts what it inflates: past a limit, or
// when the reader is stopped, it ends with an error and the budget says why.
// It also refuses a run of characters without markup longer than a cell may
// be, before the XML reader gathers it into one string.
class PartDevice : public QIODevice
{
public:
    PartDevice(QuaZip *zip, QString name, Budget &budget, bool reportsProgress)
        : m_file(zip), m_name(std::move(name)), m_budget(budget), m_progress(reportsProgress)
    {
        // Characters take at most four bytes each in UTF-8; markup and
        // numeric escapes a little more.
        m_maxRun = qint64(budget.limits().cellLength) * 4 + 4096;
    }
    bool open()
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        m_size = std::max<qint64>(m_file.usize(), 1);
        return QIODevice::open(QIODevice::ReadOnly);
    }
    ~PartDevice() override { m_file.close(); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_stopped || m_file.atEnd(); }
    bool inflatedCleanly() const { return m_file.getZipError() == UNZ_OK; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        if (m_stopped)
            return -1;
        const qint64 n = m_file.read(data, max);
        if (n < 0)
            return stop(damaged);
        m_read += n;
        m_budget.bytes += n;
        if (m_read > m_budget.limits().partBytes)
            return stop(QStringLiteral("The workbook is too large to read: its part %1 expands to more than %2")
                            .arg(m_name, sizeText(m_budget.limits().partBytes)));
        if (m_budget.bytes > m_budget.limits().totalBytes)
            return stop(QStringLiteral("The workbook is too large to read: it expands to more than %1")
                            .arg(sizeText(m_budget.limits().totalBytes)));
        for (qint64 i = 0; i < n; ++i) {
            const char c = data[i];
            if (c == '<' || c == '>')
                m_run = 0;
            else if (++m_run > m_maxRun)
                return stop(m_budget.tooLongCell());
        }
        if (m_progress && m_budget.options.progress && m_read - m_reported >= (256 << 10)) {
            m_reported = m_read;
            if (!m_budget.options.progress(int(std::min<qint64>(999, m_read * 1000 / m_size))))
                return stop(Spreadsheet::stoppedText);
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 stop(const QString &why)
    {
        m_stopped = true;
        m_budget.fail(why);
        return -1;
    }
    QuaZipFile m_file;
    QString m_name;
    Budget &m_budget;
    bool m_progress = false;
    bool m_stopped = false;
    qint64 m_size = 1;
    qint64 m_read = 0;
    qint64 m_reported = 0;
    qint64 m_run = 0;
    qint64 m_maxRun = 0;
};

class Package
{
public:
    Package(const QString &path, Budget &budget) : m_zip(path), m_budget(budget) {}
    bool open()
    {
        if (!m_zip.open(QuaZip::mdUnzip))
            return false;
        for (const QString &name : m_zip.getFileNameList())
            m_names.insert(name.toLower(), name);
        return true;
    }
    bool has(const QString &name) const { return m_names.contains(normal(name)); }
    // A reader over the entry; none when it is missing or cannot be opened.
    std::unique_ptr<PartDevice> part(const QString &name, bool reportsProgress = false)
    {
        const QString real = m_names.value(normal(name));
        if (real.isEmpty() || !m_zip.setCurrentFile(real))
            return nullptr;
        auto device = std::make_unique<PartDevice>(&m_zip, real, m_budget, reportsProgress);
        if (!device->open())
            return nullptr;
        return device;
    }

private:
    static QString normal(QString name)
    {
        while (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        return name.toLower();
    }
    QuaZip m_zip;
    Budget &m_budget;
    QHash<QString, QString> m_names; // lower-cased to real
};

// Reads one part's XML token by token. A document type declaration is
// refused: SpreadsheetML never has one, and its entities are how a small
// part expands without end.
class PartXml
{
public:
    PartXml(std::unique_ptr<PartDevice> device, Budget &budget) : m_device(std::move(device)), m_budget(budget)
    {
        if (m_device)
            m_xml.setDevice(m_device.get());
    }
    bool exists() const { return m_device != nullptr; }
    QXmlStreamReader &xml() { return m_xml; }
    // The next token; false at the end of the part or on any failure.
    bool next()
    {
        if (!m_device || m_xml.atEnd())
            return false;
        m_xml.readNext();
        if (m_xml.tokenType() == QXmlStreamReader::DTD) {
            m_xml.raiseError(QStringLiteral("DTD"));
            m_budget.fail(QStringLiteral("The workbook is refused: one of its parts declares a document type, "
                                         "which spreadsheets never do"));
            return false;
        }
        return !m_xml.hasError() && m_xml.tokenType() != QXmlStreamReader::EndDocument;
    }
    // Whether the part was read to its end without a failure.
    bool ok() const
    {
        return m_device && !m_xml.hasError() && m_budget.failure.isEmpty() && m_device->inflatedCleanly();
    }

private:
    std::unique_ptr<PartDevice> m_device;
    Budget &m_budget;
    QXmlStreamReader m_xml;
};

// "xl/" + "worksheets/sheet1.xml", with "../" and absolute targets. None for
// a target that climbs above the package's root.
std::optional<QString> resolve(const QString &baseDir, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return resolve({}, target.mid(1));
    QStringList parts = baseDir.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) {
            if (parts.isEmpty())
                return std::nullopt;
            parts.removeLast();
        } else if (p != QLatin1String(".")) {
            parts.append(p);
        }
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('/'));
}

struct Relationship
{
    QString type;
    QString target;
};

std::optional<QHash<QString, Relationship>> relationships(PartXml &part)
{
    QHash<QString, Relationship> byId;
    QXmlStreamReader &r = part.xml();
    while (part.next()) {
        if (r.isStartElement() && r.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes a = r.attributes();
            byId.insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString()});
        }
    }
    if (!part.ok())
        return std::nullopt;
    return byId;
}

// Text of the element the reader stands on (t, or si/is with runs), leaving
// out phonetic guides; Excel's _xHHHH_ escapes decoded. An empty value when
// the text is longer than a cell may be.
std::optional<QString> richText(PartXml &part, Budget &budget)
{
    QXmlStreamReader &r = part.xml();
    QString text;
    const QString outer = r.name().toString();
    int phonetic = 0;
    int inText = outer == QLatin1String("t") ? 1 : 0;
    while (part.next()) {
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (r.name() == QLatin1String("t"))
                ++inText;
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("rPh"))
                --phonetic;
            else if (r.name() == outer)
                break;
            else if (r.name() == QLatin1String("t"))
                --inText;
        } else if (r.isCharacters() && inText > 0 && phonetic == 0) {
            text += r.text();
            if (text.size() > budget.limits().cellLength * 6 + 6) {
                budget.fail(budget.tooLongCell());
                return std::nullopt;
            }
        }
    }
    text = Spreadsheet::decodeEscapes(text);
    if (text.size() > budget.limits().cellLength) {
        budget.fail(budget.tooLongCell());
        return std::nullopt;
    }
    return text;
}

std::optional<QStringList> sharedStrings(PartXml &part, Budget &budget)
{
    QStringList strings;
    QXmlStreamReader &r = part.xml();
    while (part.next()) {
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            const auto text = richText(part, budget);
            if (!text || !budget.keepText(text->size()))
                return std::nullopt;
            if (strings.size() >= budget.limits().sharedStrings) {
                budget.fail(QStringLiteral("The workbook's table of shared text has more than %1 entries, more than "
                                           "can be imported at once")
                                .arg(budget.limits().sharedStrings));
                return std::nullopt;
            }
            strings.append(*text);
        }
    }
    if (!part.ok())
        return std::nullopt;
    return strings;
}

struct Styles
{
    QList<Spreadsheet::FormatKind> xfKinds; // by cell style index
};

std::optional<Styles> styles(PartXml &part)
{
    QHash<int, QString> codes;
    QList<int> xfFormats;
    QXmlStreamReader &r = part.xml();
    bool inCellXfs = false;
    while (part.next()) {
        if (r.isStartElement()) {
            const auto name = r.name();
            if (name == QLatin1String("numFmt"))
                codes.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                             r.attributes().value(QLatin1String("formatCode")).toString());
            else if (name == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (name == QLatin1String("xf") && inCellXfs && xfFormats.size() < 65536)
                xfFormats.append(r.attributes().value(QLatin1String("numFmtId")).toInt());
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    if (!part.ok())
        return std::nullopt;
    Styles s;
    for (int id : xfFormats)
        s.xfKinds.append(Spreadsheet::formatKind(id, codes.value(id)));
    return s;
}

// "AB12" → column 27 (from 0); -1 when there is no letter part or it is
// past the last column a sheet can have (XFD).
int columnOf(QStringView ref)
{
    int col = 0;
    int letters = 0;
    for (QChar ch : ref) {
        const char16_t u = ch.unicode() & ~char16_t(0x20); // upper case for letters
        if (u < 'A' || u > 'Z')
            break;
        col = col * 26 + (u - 'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 || col > 16384 ? -1 : col - 1;
}

int rowOf(QStringView ref)
{
    qsizetype i = 0;
    while (i < ref.size() && ref.at(i).isLetter())
        ++i;
    bool ok = false;
    const int n = ref.mid(i).toInt(&ok);
    return ok ? n : 0;
}

Cell numberCell(QStringView value, Spreadsheet::FormatKind kind, bool date1904, bool *ok)
{
    Cell cell;
    const double n = value.trimmed().toDouble(ok);
    if (!*ok || !std::isfinite(n)) {
        *ok = false;
        return cell;
    }
    // Dates and times a sheet can hold: 0 to 31 December 9999.
    const bool inRange = n >= 0 && n < 2958466;
    if (kind == Spreadsheet::FormatKind::Date && inRange) {
        const QDateTime dt = Spreadsheet::serialToDateTime(n, date1904);
        cell.kind = Cell::Kind::Date;
        cell.date = dt.date();
        cell.time = dt.time();
    } else if (kind == Spreadsheet::FormatKind::Time && inRange) {
        cell.kind = Cell::Kind::Time;
        cell.time = Spreadsheet::serialToDateTime(n, date1904).time();
    } else if (kind != Spreadsheet::FormatKind::Plain) {
        cell.kind = Cell::Kind::Unreadable;
        cell.text = QStringLiteral("the date or time is out of range");
    } else {
        cell.kind = Cell::Kind::Number;
        cell.number = n;
    }
    return cell;
}

const QString noFormulaResult =
    QStringLiteral("its formula has no saved result; open the workbook in Excel, save it and load it again");

// The sheet's rows, read token by token: a cell's value is parsed straight
// from the XML text (no string per number), a shared string is taken from
// the table (shared, not copied), and an empty cell or row costs nothing.
class SheetReader
{
public:
    SheetReader(PartXml &part, Budget &budget, const QStringList &strings, const Styles &st, bool date1904)
        : m_part(part), m_r(part.xml()), m_budget(budget), m_strings(strings), m_styles(st), m_date1904(date1904)
    {
    }

    std::optional<Sheet> read()
    {
        const int maxColumns = m_budget.options.maxColumns;
        while (m_part.next()) {
            if (!m_r.isStartElement())
                continue;
            const QStringView name = m_r.name();
            if (name == QLatin1String("row")) {
                const int number = m_r.attributes().value(QLatin1String("r")).toInt();
                m_rowNumber = number > m_rowNumber ? number : m_rowNumber + 1;
                if (m_rowNumber > 1048576)
                    return fail(damaged);
                m_row = nullptr; // made when its first value arrives
                m_nextCol = 0;
            } else if (name == QLatin1String("c")) {
                if (m_rowNumber == 0) {
                    m_r.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes attributes = m_r.attributes();
                const QStringView ref = attributes.value(QLatin1String("r"));
                const int col = ref.isEmpty() ? m_nextCol : columnOf(ref);
                if (col < 0 || col >= 16384 || (!ref.isEmpty() && rowOf(ref) != 0 && rowOf(ref) != m_rowNumber))
                    return fail(damaged);
                m_nextCol = col + 1;
                if (maxColumns > 0 && col >= maxColumns) {
                    m_r.skipCurrentElement();
                    continue;
                }
                std::optional<Cell> cell = readCell(attributes);
                if (!cell)
                    return std::nullopt;
                if (cell->kind == Cell::Kind::Empty && !cell->formula)
                    continue; // a styled blank: no value
                if (!store(col, std::move(*cell)))
                    return std::nullopt;
            }
        }
        if (!m_part.ok())
            return fail(damaged);
        return std::move(m_sheet);
    }

private:
    std::optional<Sheet> fail(const QString &why)
    {
        m_budget.fail(why);
        return std::nullopt;
    }

    bool store(int col, Cell &&cell)
    {
        if (!m_row) {
            if (m_sheet.rows.size() >= m_budget.limits().rows) {
                m_budget.fail(Spreadsheet::tooManyRowsText(m_budget.limits()));
                return false;
            }
            m_sheet.rows.append(SpreadsheetRow{m_rowNumber, {}});
            m_row = &m_sheet.rows.last();
            if (m_budget.options.maxColumns > 0)
                m_row->cells.reserve(m_budget.options.maxColumns);
        }
        if (!cell.text.isEmpty() && !m_budget.keepText(cell.text.size()))
            return false;
        if (m_row->cells.size() <= col)
            m_row->cells.resize(col + 1);
        m_row->cells[col] = std::move(cell);
        return true;
    }

    // Characters up to the end of the element the reader stands on.
    std::optional<QString> elementText()
    {
        QString text;
        int depth = 1;
        while (m_part.next()) {
            if (m_r.isCharacters()) {
                if (text.isEmpty())
                    text = m_r.text().toString();
                else
                    text += m_r.text();
                if (text.size() > m_budget.limits().cellLength) {
                    m_budget.fail(m_budget.tooLongCell());
                    return std::nullopt;
                }
            } else if (m_r.isStartElement()) {
                ++depth;
            } else if (m_r.isEndElement() && --depth == 0) {
                return text;
            }
        }
        return std::nullopt;
    }

    // One <c> element; the reader stands on its start.
    std::optional<Cell> readCell(const QXmlStreamAttributes &attributes)
    {
        const QStringView type = attributes.value(QLatin1String("t"));
        const int style = attributes.value(QLatin1String("s")).toInt();
        const Spreadsheet::FormatKind kind = style >= 0 && style < m_styles.xfKinds.size()
            ? m_styles.xfKinds.at(style)
            : Spreadsheet::FormatKind::Plain;
        QString value;
        bool hasValue = false;
        bool formula = false;
        std::optional<QString> inlineText;
        while (m_part.next()) {
            if (m_r.isStartElement()) {
                const QStringView name = m_r.name();
                if (name == QLatin1String("v")) {
                    auto text = elementText();
                    if (!text)
                        return std::nullopt;
                    value = std::move(*text);
                    hasValue = true;
                } else if (name == QLatin1String("f")) {
                    formula = true;
                    m_r.skipCurrentElement();
                } else if (name == QLatin1String("is")) {
                    inlineText = richText(m_part, m_budget);
                    if (!inlineText)
                        return std::nullopt;
                } else {
                    m_r.skipCurrentElement();
                }
            } else if (m_r.isEndElement() && m_r.name() == QLatin1String("c")) {
                break;
            }
        }
        if (!m_budget.failure.isEmpty() || m_r.hasError())
            return std::nullopt;
        Cell cell;
        if (type == QLatin1String("inlineStr")) {
            if (inlineText) {
                cell.kind = Cell::Kind::Text;
                cell.text = *inlineText;
            }
        } else if (!hasValue) {
            if (formula) {
                cell.kind = Cell::Kind::Unreadable;
                cell.text = noFormulaResult;
            }
        } else if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = QStringView(value).trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= m_strings.size()) {
                m_budget.fail(damaged);
                return std::nullopt;
            }
            cell.kind = Cell::Kind::Text;
            cell.text = m_strings.at(index);
        } else if (type == QLatin1String("str")) {
            cell.kind = Cell::Kind::Text;
            cell.text = Spreadsheet::decodeEscapes(value);
        } else if (type == QLatin1String("b")) {
            cell.kind = Cell::Kind::Boolean;
            cell.number = QStringView(value).trimmed() == QLatin1String("1") ? 1 : 0;
        } else if (type == QLatin1String("e")) {
            cell.kind = Cell::Kind::Error;
            cell.text = value.trimmed();
        } else if (type == QLatin1String("d")) {
            const QString trimmed = value.trimmed();
            const QDateTime dt = QDateTime::fromString(trimmed, Qt::ISODate);
            if (dt.isValid()) {
                cell.kind = kind == Spreadsheet::FormatKind::Time ? Cell::Kind::Time : Cell::Kind::Date;
                cell.date = dt.date();
                cell.time = dt.time();
            } else if (const QDate d = QDate::fromString(trimmed, Qt::ISODate); d.isValid()) {
                cell.kind = Cell::Kind::Date;
                cell.date = d;
            } else {
                cell.kind = Cell::Kind::Unreadable;
                cell.text = QStringLiteral("the date cannot be read");
            }
        } else {
            bool ok = false;
            cell = numberCell(value, kind, m_date1904, &ok);
            if (!ok) {
                cell.kind = Cell::Kind::Text; // a number the file got wrong: keep what it says
                cell.text = value;
            }
        }
        cell.formula = formula;
        return cell;
    }

    PartXml &m_part;
    QXmlStreamReader &m_r;
    Budget &m_budget;
    const QStringList &m_strings;
    const Styles &m_styles;
    bool m_date1904 = false;
    Sheet m_sheet;
    SpreadsheetRow *m_row = nullptr;
    int m_rowNumber = 0;
    int m_nextCol = 0;
};

Result<Sheet> failed(const Budget &budget, const QString &otherwise = damaged)
{
    return Result<Sheet>::failure(budget.failure.isEmpty() ? otherwise : budget.failure);
}

} // namespace

namespace Spreadsheet {

Result<SpreadsheetSheet> readXlsxFirstSheet(const QString &path, const SpreadsheetReadOptions &options)
{
    Budget budget{options, 0, 0, {}};
    Package pkg(path, budget);
    if (!pkg.open())
        return Result<Sheet>::failure(QStringLiteral("The file is not an .xlsx workbook or cannot be opened"));

    QString workbookPath = QStringLiteral("xl/workbook.xml");
    {
        PartXml rootRels(pkg.part(QStringLiteral("_rels/.rels")), budget);
        if (rootRels.exists()) {
            const auto rels = relationships(rootRels);
            if (!rels)
                return failed(budget);
            for (const Relationship &rel : *rels)
                if (rel.type.endsWith(QLatin1String("/officeDocument"))) {
                    const auto target = resolve({}, rel.target);
                    if (!target)
                        return failed(budget);
                    workbookPath = *target;
                }
        }
    }
    const QString baseDir = workbookPath.section(QLatin1Char('/'), 0, -2);

    QString sheetName;
    QString sheetRel;
    bool date1904 = false;
    {
        PartXml workbook(pkg.part(workbookPath), budget);
        if (!workbook.exists())
            return failed(budget, QStringLiteral("The file is not an .xlsx workbook (it has no workbook part)"));
        QXmlStreamReader &r = workbook.xml();
        while (workbook.next()) {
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
        if (!workbook.ok())
            return failed(budget);
    }
    const QString relsPath = (baseDir.isEmpty() ? QString() : baseDir + QLatin1Char('/')) + QStringLiteral("_rels/")
        + workbookPath.section(QLatin1Char('/'), -1) + QStringLiteral(".rels");
    QHash<QString, Relationship> rels;
    {
        PartXml relsXml(pkg.part(relsPath), budget);
        if (relsXml.exists()) {
            const auto read = relationships(relsXml);
            if (!read)
                return failed(budget);
            rels = *read;
        }
    }
    if (sheetRel.isEmpty() || !rels.contains(sheetRel))
        return Result<Sheet>::failure(QStringLiteral("The workbook has no sheet to read"));
    const auto sheetPath = resolve(baseDir, rels.value(sheetRel).target);
    if (!sheetPath)
        return failed(budget);

    QStringList strings;
    Styles st;
    for (const Relationship &rel : std::as_const(rels)) {
        const bool shared = rel.target.endsWith(QLatin1String("sharedStrings.xml"), Qt::CaseInsensitive);
        const bool style = rel.target.endsWith(QLatin1String("styles.xml"), Qt::CaseInsensitive);
        if (!shared && !style)
            continue;
        const auto target = resolve(baseDir, rel.target);
        if (!target)
            return failed(budget);
        PartXml part(pkg.part(*target), budget);
        if (shared) {
            const auto list = part.exists() ? sharedStrings(part, budget) : std::nullopt;
            if (!list)
                return failed(budget);
            strings = *list;
        } else {
            const auto parsed = part.exists() ? styles(part) : std::nullopt;
            if (!parsed)
                return failed(budget);
            st = *parsed;
        }
    }
    // Shared text counts once it is used by cells, not as it is listed.
    budget.text = 0;

    PartXml sheetXml(pkg.part(*sheetPath, true), budget);
    if (!sheetXml.exists())
        return failed(budget);
    SheetReader reader(sheetXml, budget, strings, st, date1904);
    std::optional<Sheet> sheet = reader.read();
    if (!sheet)
        return failed(budget);
    sheet->name = sheetName;
    return std::move(*sheet);
}

} // namespace Spreadsheet
