#pragma once
// Binary .xls workbooks made in tests: the records of a real workbook's
// stream taken out of its compound file, changed (a cell becomes a formula,
// a password record is added ...) and written back into a compound file of
// their own.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstring>

namespace XlsFixture {

struct Record
{
    quint16 type = 0;
    QByteArray data;
};

enum : quint16 {
    kEof = 0x000A,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kDimensions = 0x0200,
    kXf = 0x00E0,
    kFormat = 0x041E,
    kSst = 0x00FC,
    kMulRk = 0x00BD,
    kBoolErr = 0x0205,
    kBof = 0x0809,
    kBoundSheet = 0x0085,
    kFilePass = 0x002F,
    kFormula = 0x0006,
    kString = 0x0207,
    kNumber = 0x0203,
    kRk = 0x027E,
    kLabelSst = 0x00FD,
    kLabel = 0x0204,
};

inline quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

inline quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

template<typename T>
void put(QByteArray &b, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    b.append(bytes, sizeof(T));
}

// The stream of that name in a compound file (regular or in the mini
// stream); empty when it is not there.
inline QByteArray streamOf(const QByteArray &file, const QString &name)
{
    if (file.size() < 512)
        return {};
    const int sector = 1 << u16(file, 30);
    const int miniSector = 1 << u16(file, 32);
    const quint32 miniCutoff = u32(file, 56);
    QList<quint32> fat;
    for (int i = 0; i < 109 && i < int(u32(file, 44)); ++i) {
        const qsizetype at = qsizetype(u32(file, 76 + 4 * i) + 1) * sector;
        for (int k = 0; k < sector / 4 && at + 4 * k + 4 <= file.size(); ++k)
            fat.append(u32(file, at + 4 * k));
    }
    const auto chain = [&](quint32 start) {
        QByteArray out;
        for (int guard = 0; start < 0xFFFFFFF0u && start < quint32(fat.size()) && guard < fat.size(); ++guard) {
            out += file.mid(qsizetype(start + 1) * sector, sector);
            start = fat.at(start);
        }
        return out;
    };
    const QByteArray directory = chain(u32(file, 48));
    const QByteArray miniStream = chain(u32(directory, 116));
    QList<quint32> miniFat;
    const QByteArray miniFatBytes = chain(u32(file, 60));
    for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4)
        miniFat.append(u32(miniFatBytes, i));
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        const int nameBytes = u16(directory, at + 64);
        if (nameBytes < 2 || nameBytes > 64)
            continue;
        const QString entry = QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at),
                                                 nameBytes / 2 - 1);
        if (entry != name)
            continue;
        const quint32 start = u32(directory, at + 116);
        const quint32 size = u32(directory, at + 120);
        if (size >= miniCutoff)
            return chain(start).left(size);
        QByteArray out;
        for (quint32 s = start, guard = 0; s < 0xFFFFFFF0u && s < quint32(miniFat.size()) && guard < 100000; ++guard) {
            out += miniStream.mid(qsizetype(s) * miniSector, miniSector);
            s = miniFat.at(s);
        }
        return out.left(size);
    }
    return {};
}

inline QList<Record> records(const QByteArray &stream)
{
    QList<Record> out;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 length = u16(stream, at + 2);
        out.append({u16(stream, at), stream.mid(at + 4, length)});
        at += 4 + length;
    }
    return out;
}

// The records as one stream, each sheet's position in its BOUNDSHEET
// record set to where its BOF now is.
inline QByteArray join(QList<Record> list)
{
    for (int pass = 0; pass < 2; ++pass) {
        QList<quint32> sheetStarts;
        QByteArray out;
        bool globals = true;
        for (const Record &r : list) {
            if (r.type == kBof) {
                if (!globals || !out.isEmpty())
                    sheetStarts.append(quint32(out.size()));
                globals = false;
            }
            put<quint16>(out, r.type);
            put<quint16>(out, quint16(r.data.size()));
            out += r.data;
        }
        if (pass == 1)
            return out;
        int sheet = 0;
        for (Record &r : list) {
            if (r.type == kBoundSheet && sheet < sheetStarts.size()) {
                char bytes[4];
                qToLittleEndian(sheetStarts.at(sheet++), bytes);
                std::memcpy(r.data.data(), bytes, 4);
            }
        }
    }
    return {};
}

// A compound file holding `workbook` as its "Workbook" stream: in regular
// sectors (the stream padded after its last record to the size that needs no
// mini stream), or, when `small` and it fits, in the mini stream as Excel
// keeps streams under 4096 bytes.
inline QByteArray compound(QByteArray workbook, bool small = false)
{
    constexpr int sector = 512;
    small = small && workbook.size() < 4096;
    if (!small && workbook.size() < 4096)
        workbook += QByteArray(4096 - workbook.size(), '\0');
    const auto sectorsFor = [](qsizetype bytes) { return quint32((bytes + sector - 1) / sector); };
    // Regular sectors: the data (the stream, or the mini stream holding it),
    // the mini FAT when small, the FAT, the directory.
    QByteArray data = workbook;
    if (small)
        data += QByteArray((64 - data.size() % 64) % 64, '\0');
    const quint32 dataSectors = sectorsFor(data.size());
    const quint32 miniSectors = small ? quint32(data.size() / 64) : 0;
    const quint32 miniFatSectors = small ? sectorsFor(qsizetype(miniSectors) * 4) : 0;
    const quint32 miniFatStart = dataSectors;
    const quint32 fatSector = dataSectors + miniFatSectors;
    const quint32 directorySector = fatSector + 1;
    QByteArray header;
    header += QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += QByteArray(16, '\0');
    put<quint16>(header, 0x003E);
    put<quint16>(header, 0x0003);
    put<quint16>(header, 0xFFFE);
    put<quint16>(header, 9);  // 512-byte sectors
    put<quint16>(header, 6);  // 64-byte mini sectors
    header += QByteArray(6, '\0');
    put<quint32>(header, 0);  // directory sectors (0 in version 3)
    put<quint32>(header, 1);  // FAT sectors
    put<quint32>(header, directorySector);
    put<quint32>(header, 0);
    put<quint32>(header, 4096);
    put<quint32>(header, small ? miniFatStart : 0xFFFFFFFE);
    put<quint32>(header, miniFatSectors);
    put<quint32>(header, 0xFFFFFFFE); // no DIFAT sectors
    put<quint32>(header, 0);
    put<quint32>(header, fatSector);
    for (int i = 1; i < 109; ++i)
        put<quint32>(header, 0xFFFFFFFF);

    const auto chainOf = [](QByteArray &table, quint32 first, quint32 count) {
        for (quint32 s = 0; s < count; ++s)
            put<quint32>(table, s + 1 == count ? 0xFFFFFFFE : first + s + 1);
    };
    QByteArray fat;
    chainOf(fat, 0, dataSectors);
    chainOf(fat, miniFatStart, miniFatSectors);
    put<quint32>(fat, 0xFFFFFFFD); // the FAT's own sector
    put<quint32>(fat, 0xFFFFFFFE); // the directory
    while (fat.size() < sector)
        put<quint32>(fat, 0xFFFFFFFF);
    QByteArray miniFat;
    chainOf(miniFat, 0, miniSectors);
    while (miniFat.size() < qsizetype(miniFatSectors) * sector)
        put<quint32>(miniFat, 0xFFFFFFFF);

    const auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e(128, '\0');
        std::memcpy(e.data(), name.utf16(), size_t(name.size()) * 2);
        qToLittleEndian<quint16>(quint16((name.size() + 1) * 2), e.data() + 64);
        e[66] = char(type);
        e[67] = 1; // black
        qToLittleEndian<quint32>(0xFFFFFFFF, e.data() + 68);
        qToLittleEndian<quint32>(0xFFFFFFFF, e.data() + 72);
        qToLittleEndian<quint32>(child, e.data() + 76);
        qToLittleEndian<quint32>(start, e.data() + 116);
        qToLittleEndian<quint32>(size, e.data() + 120);
        return e;
    };
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, small ? 0 : 0xFFFFFFFE, small ? quint32(data.size()) : 0)
        + entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, quint32(workbook.size()));
    directory += QByteArray(sector - directory.size(), '\0');

    QByteArray file = header;
    file += data;
    file += QByteArray(qsizetype(dataSectors) * sector - data.size(), '\0');
    file += miniFat;
    file += fat;
    file += directory;
    return file;
}

// The index of the record of the cell at (row, column), from 0; -1 when no
// single-cell record holds it.
inline int cellRecord(const QList<Record> &list, int row, int column)
{
    for (int i = 0; i < list.size(); ++i) {
        const Record &r = list.at(i);
        const bool cell = r.type == kNumber || r.type == kRk || r.type == kLabelSst || r.type == kLabel
            || r.type == kFormula;
        if (cell && r.data.size() >= 6 && u16(r.data, 0) == row && u16(r.data, 2) == column)
            return i;
    }
    return -1;
}

inline quint16 styleOf(const Record &cell)
{
    return u16(cell.data, 4);
}

inline QByteArray cellHead(int row, int column, quint16 style)
{
    QByteArray b;
    put<quint16>(b, quint16(row));
    put<quint16>(b, quint16(column));
    put<quint16>(b, style);
    return b;
}

inline Record number(int row, int column, quint16 style, double value)
{
    QByteArray b = cellHead(row, column, style);
    put<double>(b, value);
    return {kNumber, b};
}

// A text cell with its characters in the record (not the shared table).
inline Record label(int row, int column, quint16 style, const QString &text)
{
    QByteArray b = cellHead(row, column, style);
    put<quint16>(b, quint16(text.size()));
    b += char(1); // UTF-16
    b += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return {kLabel, b};
}

// A formula cell (=1, as tokens) with its saved result: eight bytes as the
// format gives them (a number, or a marker of a text, truth value or error).
inline Record formula(int row, int column, quint16 style, const QByteArray &result)
{
    QByteArray b = cellHead(row, column, style);
    b += result;
    put<quint16>(b, 0);  // flags
    put<quint32>(b, 0);
    put<quint16>(b, 3);  // formula size
    b += char(0x1E);     // an integer constant
    put<quint16>(b, 1);
    return {kFormula, b};
}

inline QByteArray numberResult(double value)
{
    QByteArray b;
    put<double>(b, value);
    return b;
}

// kind: 0 text (a STRING record follows), 1 truth value, 2 error, 3 empty text.
inline QByteArray specialResult(quint8 kind, quint8 value = 0)
{
    QByteArray b(8, '\0');
    b[0] = char(kind);
    b[2] = char(value);
    b[6] = char(0xFF);
    b[7] = char(0xFF);
    return b;
}

inline Record stringResult(const QString &text)
{
    QByteArray b;
    put<quint16>(b, quint16(text.size()));
    b += char(1);
    b += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return {kString, b};
}

// The index of the first record of that type from `from`; -1 when none.
inline int find(const QList<Record> &list, quint16 type, int from = 0)
{
    for (int i = from; i < list.size(); ++i)
        if (list.at(i).type == type)
            return i;
    return -1;
}

// A table of shared text (SST) holding `strings`, its data cut into a record
// and CONTINUE records of at most `piece` bytes. A string's head is never
// cut; a cut inside its characters starts the next record with a flags
// byte, as Excel writes it, saying the width of the characters there
// (16-bit from then on when `widenAfterCut`, else the string's own).
inline QList<Record> sst(const QStringList &strings, int piece = 8224, bool widenAfterCut = false)
{
    QList<Record> out{{kSst, {}}};
    put<quint32>(out.last().data, quint32(strings.size()));
    put<quint32>(out.last().data, quint32(strings.size()));
    const auto room = [&] { return piece - int(out.last().data.size()); };
    for (const QString &text : strings) {
        bool wide = false;
        for (QChar c : text)
            wide = wide || c.unicode() > 0xFF;
        if (room() < 3)
            out.append(Record{kContinue, {}});
        put<quint16>(out.last().data, quint16(text.size()));
        out.last().data += char(wide ? 1 : 0);
        for (qsizetype i = 0; i < text.size();) {
            if (room() < (wide ? 2 : 1)) {
                out.append(Record{kContinue, {}});
                wide = wide || widenAfterCut;
                out.last().data += char(wide ? 1 : 0);
            }
            const qsizetype n = std::min<qsizetype>(text.size() - i, room() / (wide ? 2 : 1));
            for (qsizetype k = i; k < i + n; ++k) {
                if (wide)
                    put<quint16>(out.last().data, text.at(k).unicode());
                else
                    out.last().data += char(text.at(k).unicode());
            }
            i += n;
        }
    }
    return out;
}

} // namespace XlsFixture
