// Old binary .xls workbooks (Excel 97 to 2003, and Excel 5/95): the
// "Workbook" stream taken out of its compound file, then the records of its
// globals (shared text, number formats, sheets) and of its first sheet read
// here. Every length, count and index comes from a file from outside, so each
// is checked against the bytes that are really there before it is used.
#include "spreadsheet.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QtEndian>

#include <cstring>
#include <map>
#include <optional>

namespace {

using Cell = SpreadsheetCell;
using Kind = SpreadsheetCell::Kind;

const QString damaged = QStringLiteral("The workbook is damaged or not a valid .xls file");
const QString noWorkbook =
    QStringLiteral("The file holds no workbook. Please save it from Excel as an .xlsx or .xls workbook");
const QString tooOld = QStringLiteral("The workbook is in a format older than Excel 5.0. Please save it from Excel as "
                                      "an .xlsx workbook and load it again");

quint16 le16(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.data() + at);
}

quint32 le32(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.data() + at);
}

double le64f(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<double>(b.data() + at);
}

// A workbook saved with a password to open is a compound file holding an
// encrypted package (.xlsx) or a FILEPASS record (.xls, found below).
bool isEncryptedPackage(QByteArrayView file)
{
    static const QByteArray name = QByteArray::fromRawData(
        reinterpret_cast<const char *>(u"EncryptedPackage"), sizeof(u"EncryptedPackage") - 2);
    return file.indexOf(name) >= 0;
}

// Hears a stop now and then in a loop whose length the file decides: one
// call in 4096 asks the progress callback.
class StopCheck
{
public:
    explicit StopCheck(const SpreadsheetReadOptions &options) : m_options(options) {}
    // False once the reader was stopped.
    bool carryOn(int permille = 0)
    {
        if (m_stopped || !m_options.progress || ++m_calls % 4096 != 0)
            return !m_stopped;
        m_stopped = !m_options.progress(permille);
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    const SpreadsheetReadOptions &m_options;
    qint64 m_calls = 0;
    bool m_stopped = false;
};

// ---- the compound file

struct Stream
{
    enum class Status { Found, Missing, Damaged, Stopped };
    Status status = Status::Damaged;
    QByteArray data;
};

// The "Workbook" (or Excel 5's "Book") stream of a compound file. Every
// chain is bounded by the file's own size, so a crafted file cannot loop,
// reach outside it or make the tables larger than the file.
Stream workbookStream(QByteArrayView file, StopCheck &stop)
{
    const auto failed = [&stop] { return Stream{stop.stopped() ? Stream::Status::Stopped : Stream::Status::Damaged, {}}; };
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (file.size() < 512 || !file.startsWith(signature))
        return failed();
    const int shift = le16(file, 30);
    if ((shift != 9 && shift != 12) || le16(file, 32) != 6)
        return failed();
    const qsizetype sector = qsizetype(1) << shift;
    const qsizetype sectors = (file.size() - 512 + sector - 1) / sector;
    const auto sectorAt = [&](quint32 id) -> QByteArrayView {
        const qsizetype at = 512 + qsizetype(id) * sector; // version 4 files have a 4096-byte header sector
        const qsizetype start = shift == 12 ? at + sector - 512 : at;
        if (id >= quint32(sectors) || start + sector > file.size())
            return {};
        return file.sliced(start, sector);
    };
    // The FAT's own sectors: 109 in the header, then the DIFAT chain. A FAT
    // has no more sectors than the file.
    const quint32 fatCount = le32(file, 44);
    if (fatCount == 0 || fatCount > quint32(sectors))
        return failed();
    QList<quint32> fatSectors;
    for (int i = 0; i < 109 && quint32(i) < fatCount; ++i)
        fatSectors.append(le32(file, 76 + 4 * i));
    quint32 difat = le32(file, 68);
    for (qsizetype guard = 0; difat < 0xFFFFFFFAu && quint32(fatSectors.size()) < fatCount && guard < sectors; ++guard) {
        const QByteArrayView block = sectorAt(difat);
        if (block.isEmpty() || !stop.carryOn())
            return failed();
        for (qsizetype k = 0; k + 4 < sector && quint32(fatSectors.size()) < fatCount; k += 4)
            fatSectors.append(le32(block, k));
        difat = le32(block, sector - 4);
    }
    // Entries past the file's own sectors lead nowhere: the table stops there.
    QList<quint32> fat;
    fat.reserve(std::min<qsizetype>(fatSectors.size() * (sector / 4), sectors));
    for (quint32 id : std::as_const(fatSectors)) {
        const QByteArrayView block = sectorAt(id);
        if (block.isEmpty() || !stop.carryOn())
            return failed();
        for (qsizetype k = 0; k < sector && fat.size() < sectors; k += 4)
            fat.append(le32(block, k));
    }
    const auto chain = [&](quint32 id, qsizetype limit) {
        QByteArray out;
        for (qsizetype guard = 0; id < quint32(fat.size()) && guard < sectors && out.size() < limit; ++guard) {
            const QByteArrayView block = sectorAt(id);
            if (block.isEmpty() || !stop.carryOn())
                return QByteArray();
            out += block;
            id = fat.at(id);
        }
        return out;
    };
    const QByteArray directory = chain(le32(file, 48), file.size());
    if (directory.size() < 128)
        return failed();
    const quint32 miniCutoff = le32(file, 56);
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        const QByteArrayView entry = QByteArrayView(directory).sliced(at, 128);
        const int nameBytes = le16(entry, 64);
        if (entry.at(66) != 2 || nameBytes < 2 || nameBytes > 64)
            continue;
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(entry.data()), nameBytes / 2 - 1);
        if (name != QLatin1String("Workbook") && name != QLatin1String("Book"))
            continue;
        const quint32 start = le32(entry, 116);
        const qsizetype size = le32(entry, 120);
        if (size > file.size())
            return failed();
        if (quint32(size) >= miniCutoff) {
            QByteArray data = chain(start, size).left(size);
            return stop.stopped() ? failed() : Stream{Stream::Status::Found, std::move(data)};
        }
        // Small streams live in the mini stream, in 64-byte pieces.
        const QByteArrayView root = QByteArrayView(directory).first(128);
        const QByteArray mini = chain(le32(root, 116), file.size());
        const QByteArray miniFatBytes = chain(le32(file, 60), file.size());
        if (stop.stopped())
            return failed();
        QByteArray out;
        quint32 id = start;
        for (qsizetype guard = 0; id < quint32(miniFatBytes.size() / 4) && guard < mini.size() / 64 && out.size() < size;
             ++guard) {
            if ((qsizetype(id) + 1) * 64 > mini.size() || !stop.carryOn())
                return failed();
            out += QByteArrayView(mini).sliced(qsizetype(id) * 64, 64);
            id = le32(miniFatBytes, qsizetype(id) * 4);
        }
        if (out.size() < size)
            return failed();
        return {Stream::Status::Found, out.left(size)};
    }
    return {Stream::Status::Missing, {}};
}

// ---- records

enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kDateMode = 0x0022,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// One record with the CONTINUE records that carry on its data.
struct Record
{
    quint16 type = 0;
    QByteArrayView first;            // the record's own body
    QList<QByteArrayView> continued; // its CONTINUE records' bodies
    QByteArrayView body() const { return first; }
    qsizetype parts() const { return 1 + continued.size(); }
    QByteArrayView part(qsizetype i) const { return i == 0 ? first : continued.at(i - 1); }
};

// The records of a stream one after another. A record that claims more
// bytes than the stream holds ends the stream as damaged.
class Records
{
public:
    explicit Records(QByteArrayView stream, qsizetype from = 0) : m_stream(stream), m_at(from) {}
    qsizetype position() const { return m_at; }
    bool damaged() const { return m_damaged; }
    std::optional<Record> next()
    {
        const auto header = [this](qsizetype at, quint16 *type, quint16 *length) {
            if (at + 4 > m_stream.size())
                return false;
            *type = le16(m_stream, at);
            *length = le16(m_stream, at + 2);
            return at + 4 + *length <= m_stream.size();
        };
        quint16 type = 0, length = 0;
        if (m_at + 4 > m_stream.size())
            return std::nullopt; // the stream's end (some writers pad it with zeros)
        if (!header(m_at, &type, &length)) {
            m_damaged = true;
            return std::nullopt;
        }
        Record record;
        record.type = type;
        record.first = m_stream.sliced(m_at + 4, length);
        m_at += 4 + length;
        quint16 nextType = 0, nextLength = 0;
        while (header(m_at, &nextType, &nextLength) && nextType == kContinue) {
            record.continued.append(m_stream.sliced(m_at + 4, nextLength));
            m_at += 4 + nextLength;
        }
        return record;
    }

private:
    QByteArrayView m_stream;
    qsizetype m_at = 0;
    bool m_damaged = false;
};

// Excel 5 keeps 8-bit text in the workbook's code page.
QStringDecoder decoderFor(quint16 codePage)
{
    switch (codePage) {
    case 367:
        return QStringDecoder("US-ASCII");
    case 10000:
    case 32768:
        return QStringDecoder("macintosh");
    case 1200:
    case 32769:
        return QStringDecoder("cp1252");
    default: {
        QStringDecoder decoder(QByteArray("cp" + QByteArray::number(codePage)).constData());
        if (decoder.isValid())
            return decoder;
        return QStringDecoder(QStringDecoder::Latin1);
    }
    }
}

// Reads a record's data across its CONTINUE parts. Reading past the end
// fails the cursor, and every later read gives zeros.
class Cursor
{
public:
    Cursor(const Record &record, bool biff8, quint16 codePage)
        : m_record(record), m_biff8(biff8), m_codePage(codePage)
    {
    }
    bool ok() const { return m_ok; }
    bool atEnd() const
    {
        if (m_at < m_record.part(m_part).size())
            return false;
        for (qsizetype p = m_part + 1; p < m_record.parts(); ++p)
            if (!m_record.part(p).isEmpty())
                return false;
        return true;
    }
    quint8 u8()
    {
        char b[1] = {};
        take(b, 1);
        return quint8(b[0]);
    }
    quint16 u16()
    {
        char b[2] = {};
        take(b, 2);
        return qFromLittleEndian<quint16>(b);
    }
    quint32 u32()
    {
        char b[4] = {};
        take(b, 4);
        return qFromLittleEndian<quint32>(b);
    }
    void skip(qint64 bytes)
    {
        while (bytes > 0 && m_ok) {
            if (!settle())
                return;
            const qint64 step = std::min<qint64>(bytes, m_record.part(m_part).size() - m_at);
            m_at += step;
            bytes -= step;
        }
    }
    // A string of the workbook: `count` characters (Excel 97 on: each
    // stretch 8 or 16 bits wide as its flags say, a new flags byte at each
    // CONTINUE; Excel 5: 8-bit characters in the workbook's code page).
    QString chars(quint32 count, bool wide)
    {
        QString out;
        QByteArray narrow;
        while (count > 0 && m_ok) {
            if (m_at >= m_record.part(m_part).size()) {
                if (m_part + 1 >= m_record.parts())
                    return fail();
                ++m_part;
                m_at = 0;
                if (m_biff8)
                    wide = (u8() & 0x01) != 0;
            }
            const QByteArrayView part = m_record.part(m_part);
            const qsizetype width = wide ? 2 : 1;
            const qsizetype here = std::min<qsizetype>(count, (part.size() - m_at) / width);
            if (here == 0)
                return fail(); // half a 16-bit character
            const QByteArrayView bytes = part.sliced(m_at, here * width);
            if (wide) {
                out += narrowText(narrow);
                narrow.clear();
                QString piece(here, Qt::Uninitialized);
                for (qsizetype i = 0; i < here; ++i)
                    piece[i] = QChar(le16(bytes, 2 * i));
                out += piece;
            } else {
                narrow += bytes;
            }
            m_at += here * width;
            count -= quint32(here);
        }
        out += narrowText(narrow);
        return m_ok ? out : QString();
    }
    // A string whose character count takes one byte (`shortCount`) or two,
    // followed in Excel 97 on by its flags; rich-text runs and phonetic data
    // skipped.
    QString string(bool shortCount)
    {
        const quint32 count = shortCount ? u8() : u16();
        if (!m_biff8)
            return chars(count, false);
        const quint8 flags = u8();
        const quint16 runs = (flags & 0x08) ? u16() : 0;
        const quint32 extra = (flags & 0x04) ? u32() : 0;
        QString text = chars(count, flags & 0x01);
        skip(qint64(runs) * 4);
        skip(extra);
        return m_ok ? text : QString();
    }

private:
    QString fail()
    {
        m_ok = false;
        return {};
    }
    QString narrowText(const QByteArray &bytes) const
    {
        if (bytes.isEmpty())
            return {};
        // Excel 97 keeps 8-bit text as the low bytes of UTF-16; Excel 5 in
        // its code page.
        if (m_biff8)
            return QString::fromLatin1(bytes);
        QStringDecoder decoder = decoderFor(m_codePage);
        return decoder.decode(bytes);
    }
    // Moves to the next part when this one is read; false at the end.
    bool settle()
    {
        while (m_at >= m_record.part(m_part).size()) {
            if (m_part + 1 >= m_record.parts()) {
                m_ok = false;
                return false;
            }
            ++m_part;
            m_at = 0;
        }
        return true;
    }
    void take(char *out, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i) {
            if (!m_ok || !settle())
                return;
            out[i] = m_record.part(m_part).at(m_at++);
        }
    }

    const Record &m_record;
    qsizetype m_part = 0;
    qsizetype m_at = 0;
    bool m_ok = true;
    bool m_biff8 = true;
    quint16 m_codePage = 1252;
};

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#N/A");
    }
}

const QString noResult = QStringLiteral("its formula's result cannot be read from this .xls file; save the workbook "
                                        "as .xlsx in Excel and load it again");

// A number in the packed form of RK records.
double rkNumber(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

Cell unreadableWorkbook(const QString &why)
{
    Cell cell;
    cell.kind = Kind::Unreadable;
    cell.text = why;
    return cell;
}

// What the workbook's globals say about its first sheet.
struct Globals
{
    bool biff8 = true;
    bool date1904 = false;
    quint16 codePage = 1252;
    QStringList strings; // the shared text table
    QHash<int, QString> formats;
    QList<Spreadsheet::FormatKind> xfKinds; // by cell style
    QString sheetName;
    qsizetype sheetStart = -1;
};

// The globals, from the stream's first BOF to its EOF; "" or the reason
// the workbook cannot be read.
QString readGlobals(QByteArrayView stream, Globals &g, const SpreadsheetReadOptions &options, StopCheck &stop)
{
    const SpreadsheetLimits &limits = options.limits;
    Records records(stream);
    const std::optional<Record> bof = records.next();
    if (!bof)
        return damaged;
    if (bof->type == 0x0009 || bof->type == 0x0209 || bof->type == 0x0409)
        return tooOld;
    if (bof->type != kBof || bof->body().size() < 4)
        return damaged;
    const quint16 version = le16(bof->body(), 0);
    if (version != 0x0600 && version != 0x0500)
        return version < 0x0500 ? tooOld : damaged;
    g.biff8 = version == 0x0600;
    qint64 text = 0;
    QList<quint16> xfFormats;
    int formats = 0;
    bool ended = false;
    while (const std::optional<Record> r = records.next()) {
        if (!stop.carryOn())
            return Spreadsheet::stoppedText;
        Cursor in(*r, g.biff8, g.codePage);
        switch (r->type) {
        case kFilePass:
            return Spreadsheet::passwordText;
        case kCodePage:
            g.codePage = in.u16();
            break;
        case kDateMode:
            g.date1904 = in.u16() == 1;
            break;
        case kFormat: {
            const int id = in.u16();
            const QString code = in.string(!g.biff8);
            if (++formats > limits.numberFormats || code.size() > limits.formatLength)
                return Spreadsheet::tooManyStylesText(limits);
            if (in.ok())
                g.formats.insert(id, code);
            break;
        }
        case kXf:
            if (xfFormats.size() >= limits.cellStyles)
                return Spreadsheet::tooManyStylesText(limits);
            in.u16(); // font
            if (const quint16 format = in.u16(); in.ok())
                xfFormats.append(format);
            break;
        case kBoundSheet: {
            const quint32 start = in.u32();
            in.u8(); // visibility
            const quint8 type = in.u8();
            const QString name = in.string(true);
            if (in.ok() && type == 0 && g.sheetStart < 0) {
                g.sheetStart = start;
                g.sheetName = name;
            }
            break;
        }
        case kSst: {
            in.u32(); // references
            // The count is only a claim: the table ends where its records do.
            const quint32 unique = in.u32();
            for (quint32 i = 0; i < unique && in.ok() && !in.atEnd(); ++i) {
                // A large table takes a while: the reader may be stopped meanwhile.
                if (!stop.carryOn())
                    return Spreadsheet::stoppedText;
                if (g.strings.size() >= limits.sharedStrings)
                    return Spreadsheet::tooManySharedStringsText(limits);
                QString s = in.string(false);
                if (!in.ok())
                    break;
                text += s.size();
                if (text > limits.textChars)
                    return Spreadsheet::tooMuchTextText(limits);
                g.strings.append(Spreadsheet::decodeEscapes(s));
            }
            if (!in.ok())
                return damaged;
            break;
        }
        default:
            break;
        }
        if (r->type == kEof) {
            ended = true;
            break;
        }
    }
    // Globals that never end were cut short.
    if (records.damaged() || !ended)
        return damaged;
    // Each format's kind is worked out once, however many styles name it.
    QHash<int, Spreadsheet::FormatKind> kinds;
    g.xfKinds.reserve(xfFormats.size());
    for (quint16 format : std::as_const(xfFormats)) {
        auto kind = kinds.constFind(format);
        if (kind == kinds.constEnd())
            kind = kinds.insert(format, Spreadsheet::formatKind(format, g.formats.value(format)));
        g.xfKinds.append(*kind);
    }
    return {};
}

// The first sheet's cells, row by row.
class SheetCells
{
public:
    SheetCells(const Globals &g, const SpreadsheetReadOptions &options, StopCheck &stop)
        : m_g(g), m_options(options), m_stop(stop)
    {
        // Excel 97 to 2003 sheets have 256 columns.
        m_columns = std::min(options.columns(), 256);
    }

    QString read(QByteArrayView stream)
    {
        if (m_g.sheetStart < 0)
            return QStringLiteral("The workbook has no sheets");
        Records records(stream, m_g.sheetStart);
        const std::optional<Record> bof = records.next();
        if (!bof || bof->type != kBof)
            return damaged;
        int depth = 0; // charts and other parts inside the sheet have their own BOF..EOF
        bool ended = false;
        while (const std::optional<Record> r = records.next()) {
            if (!m_stop.carryOn(int(records.position() * 1000 / std::max<qsizetype>(stream.size(), 1))))
                return Spreadsheet::stoppedText;
            if (r->type == kBof) {
                ++depth;
                continue;
            }
            if (r->type == kEof) {
                if (depth-- > 0)
                    continue;
                ended = true;
                break;
            }
            if (depth > 0)
                continue;
            if (const QString failure = record(*r); !failure.isEmpty())
                return failure;
        }
        // A sheet that never ends was cut short: its last rows are missing.
        if (records.damaged() || !ended)
            return damaged;
        return {};
    }

    SpreadsheetSheet sheet() &&
    {
        SpreadsheetSheet sheet;
        sheet.name = m_g.sheetName;
        sheet.rowsPast = m_rowsPast;
        for (auto &[number, cells] : m_rows) {
            while (!cells.isEmpty() && cells.constLast().kind == Kind::Empty)
                cells.removeLast();
            if (cells.isEmpty())
                continue; // rows with no value are not rows to import
            SpreadsheetRow row;
            row.number = number + 1;
            row.cells = std::move(cells);
            if (m_options.takeRow)
                m_options.takeRow(std::move(row));
            else
                sheet.rows.append(std::move(row));
        }
        return sheet;
    }

private:
    struct Position
    {
        int row = 0, column = 0;
    };

    Spreadsheet::FormatKind kindOf(quint16 style) const
    {
        return style < m_g.xfKinds.size() ? m_g.xfKinds.at(style) : Spreadsheet::FormatKind::Plain;
    }

    // Cells come row by row, so the row of the last one is kept at hand.
    QList<Cell> &rowAt(int row)
    {
        if (!m_row || m_rowNumber != row) {
            m_row = &m_rows[row];
            m_rowNumber = row;
        }
        return *m_row;
    }

    Cell &cellAt(Position at)
    {
        QList<Cell> &cells = rowAt(at.row);
        if (cells.size() <= at.column)
            cells.resize(at.column + 1);
        return cells[at.column];
    }

    // Keeps a cell; "" or the limit it passed.
    QString put(Position at, Cell cell)
    {
        if (at.column >= m_columns || cell.kind == Kind::Empty)
            return {};
        if (m_options.lastRow > 0 && at.row >= m_options.lastRow) {
            m_rowsPast = true; // past the rows asked for: not kept
            return {};
        }
        if (cell.kind == Kind::Text && cell.text.size() > m_options.limits.cellLength)
            cell = unreadableWorkbook(QStringLiteral("it holds more than %1 characters").arg(m_options.limits.cellLength));
        if (cell.kind == Kind::Text || cell.kind == Kind::Error) {
            m_text += cell.text.size();
            if (m_text > m_options.limits.textChars)
                return Spreadsheet::tooMuchTextText(m_options.limits);
        }
        if (at.row != m_rowNumber && !m_rows.contains(at.row) && qsizetype(m_rows.size()) >= m_options.limits.rows)
            return Spreadsheet::tooManyRowsText(m_options.limits);
        cellAt(at) = std::move(cell);
        return {};
    }

    QString number(Position at, quint16 style, double value)
    {
        return put(at, Spreadsheet::numberCell(value, kindOf(style), m_g.date1904));
    }

    QString record(const Record &r)
    {
        if (r.type == kString)
            return formulaText(r);
        const QByteArrayView body = r.body();
        if (body.size() < 6)
            return {};
        const Position at{le16(body, 0), le16(body, 2)};
        const quint16 style = le16(body, 4);
        switch (r.type) {
        case kNumber:
            return body.size() >= 14 ? number(at, style, le64f(body, 6)) : damaged;
        case kRk:
            return body.size() >= 10 ? number(at, style, rkNumber(le32(body, 6))) : damaged;
        case kMulRk: {
            // Style and number for each column from the first, then the last column.
            const qsizetype cells = (body.size() - 6) / 6;
            for (qsizetype i = 0; i < cells; ++i) {
                const qsizetype from = 4 + i * 6;
                const QString failure = number({at.row, int(at.column + i)}, le16(body, from), rkNumber(le32(body, from + 2)));
                if (!failure.isEmpty())
                    return failure;
            }
            return {};
        }
        case kLabelSst: {
            if (body.size() < 10)
                return damaged;
            const quint32 index = le32(body, 6);
            if (index >= quint32(m_g.strings.size()))
                return damaged;
            Cell cell;
            cell.kind = Kind::Text;
            cell.text = m_g.strings.at(index);
            return put(at, std::move(cell));
        }
        case kLabel:
        case kRString: {
            Cursor in(r, m_g.biff8, m_g.codePage);
            in.skip(6);
            const QString text = in.string(false);
            if (!in.ok())
                return put(at, unreadableWorkbook(QStringLiteral("the text cannot be read")));
            Cell cell;
            cell.kind = Kind::Text;
            cell.text = Spreadsheet::decodeEscapes(text);
            return put(at, std::move(cell));
        }
        case kBoolErr: {
            if (body.size() < 8)
                return damaged;
            Cell cell;
            if (body.at(7)) {
                cell.kind = Kind::Error;
                cell.text = errorText(quint8(body.at(6)));
            } else {
                cell.kind = Kind::Boolean;
                cell.number = body.at(6) ? 1 : 0;
            }
            return put(at, std::move(cell));
        }
        case kFormula:
            return formula(at, style, body);
        default:
            return {};
        }
    }

    // A formula cell keeps the result saved with it; a text result follows
    // in a STRING record of its own.
    QString formula(Position at, quint16 style, QByteArrayView body)
    {
        if (body.size() < 20)
            return damaged;
        m_waiting = false; // a STRING record that never came leaves the cell's reason
        Cell cell;
        if (le16(body, 12) != 0xFFFF) {
            cell = Spreadsheet::numberCell(le64f(body, 6), kindOf(style), m_g.date1904);
        } else {
            switch (quint8(body.at(6))) {
            case 0:
                cell = unreadableWorkbook(noResult);
                m_waiting = at.column < m_columns;
                m_pending = at;
                break;
            case 1:
                cell.kind = Kind::Boolean;
                cell.number = body.at(8) ? 1 : 0;
                break;
            case 2:
                cell.kind = Kind::Error;
                cell.text = errorText(quint8(body.at(8)));
                break;
            case 3:
                break; // empty text
            default:
                cell = unreadableWorkbook(noResult);
            }
        }
        cell.formula = true;
        if (cell.kind == Kind::Empty)
            return {};
        return put(at, std::move(cell));
    }

    QString formulaText(const Record &r)
    {
        if (!m_waiting)
            return {};
        m_waiting = false;
        Cursor in(r, m_g.biff8, m_g.codePage);
        const QString text = in.string(false);
        if (!in.ok())
            return {}; // the cell keeps its reason
        Cell cell;
        if (!text.isEmpty()) {
            cell.kind = Kind::Text;
            cell.text = Spreadsheet::decodeEscapes(text);
        }
        cell.formula = true;
        if (cell.kind == Kind::Empty) {
            cellAt(m_pending) = cell;
            return {};
        }
        return put(m_pending, std::move(cell));
    }

    const Globals &m_g;
    const SpreadsheetReadOptions &m_options;
    StopCheck &m_stop;
    int m_columns = 256;
    std::map<int, QList<Cell>> m_rows;
    bool m_rowsPast = false;
    QList<Cell> *m_row = nullptr; // in m_rows, whose nodes stay where they are
    int m_rowNumber = -1;
    qint64 m_text = 0;
    Position m_pending;
    bool m_waiting = false;
};

} // namespace

namespace Spreadsheet {

Result<SpreadsheetSheet> readXlsFirstSheet(const QString &path, const SpreadsheetReadOptions &options)
{
    using R = Result<SpreadsheetSheet>;
    const SpreadsheetLimits &limits = options.limits;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return R::failure(QStringLiteral("The file cannot be opened"));
    if (file.size() > limits.fileBytes)
        return R::failure(QStringLiteral("The workbook is too large to read: the file is larger than %1 MB")
                              .arg(limits.fileBytes >> 20));
    StopCheck stop(options);
    Stream stream;
    if (file.size() > 0) {
        const uchar *bytes = file.map(0, file.size());
        if (!bytes)
            return R::failure(QStringLiteral("The file cannot be opened"));
        const QByteArrayView whole(bytes, file.size());
        const bool encrypted = isEncryptedPackage(whole);
        if (!encrypted)
            stream = workbookStream(whole, stop);
        file.unmap(const_cast<uchar *>(bytes));
        if (encrypted)
            return R::failure(passwordText);
    }
    if (stream.status == Stream::Status::Stopped)
        return R::failure(stoppedText);
    if (stream.status == Stream::Status::Missing)
        return R::failure(noWorkbook);
    if (stream.status != Stream::Status::Found)
        return R::failure(damaged);

    Globals globals;
    if (const QString failure = readGlobals(stream.data, globals, options, stop); !failure.isEmpty())
        return R::failure(failure);
    SheetCells cells(globals, options, stop);
    if (const QString failure = cells.read(stream.data); !failure.isEmpty())
        return R::failure(failure);
    return std::move(cells).sheet();
}

} // namespace Spreadsheet
