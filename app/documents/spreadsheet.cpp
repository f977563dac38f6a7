/*
 * Types the raw numbers of a workbook, turns cells into plain text, and picks the reader that fits
 * a file. readFirstSheet looks at the file's first bytes and passes the path and options on to the
 * .xlsx or the .xls reader. formatKind sorts a number format into date, time or plain, and
 * numberCell uses that kind to build a typed cell. toText then gives the cell's value as text,
 * while problem gives the sentence for a cell that has no usable value. The overloads taking a
 * column count wrap it in otherwise default options.
 */
#include "spreadsheet.h"

#include <QFile>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>

namespace {
const SpreadsheetCell &emptyCell()
{
    // One shared cell that outlives the call, because cell() returns a reference and a local one
    // would dangle.
    static const SpreadsheetCell cell;
    return cell;
}
} // namespace

const SpreadsheetCell &SpreadsheetRow::cell(int column) const
{
    // Rows may end early, so a column past the last stored cell reads as empty instead of failing.
    if (column < 0 || column >= cells.size())
        return emptyCell();
    return cells.at(column);
}

QString SpreadsheetCell::toText() const
{
    switch (kind) {
    case Kind::Empty:
        return {};
    case Kind::Text:
    case Kind::Error:
        return text.trimmed();
    case Kind::Number:
        return Spreadsheet::numberText(number);
    case Kind::Boolean:
        // Truth values are kept in the number field, so any value other than 0 reads as true.
        return number != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Date:
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    case Kind::Time:
        return time.toString(QStringLiteral("HH:mm:ss"));
    case Kind::Unreadable:
        return {};
    }
    return {};
}

QString SpreadsheetCell::problem(int column, int row) const
{
    // Asked of every cell read: the name is made only for a cell that has a problem.
    if (kind == Kind::Error)
        return QStringLiteral("cell %1 holds the error %2").arg(Spreadsheet::cellName(column, row), text.trimmed());
    if (kind == Kind::Unreadable)
        return QStringLiteral("cell %1: %2").arg(Spreadsheet::cellName(column, row), text);
    return {};
}

namespace Spreadsheet {

QString numberText(double value)
{
    if (!std::isfinite(value))
        return {};
    // Room for a double written out in full without an exponent: the largest takes 309 digits, and
    // tiny ones a long run of zeros after the point.
    char buffer[400];
    // Rounded to the 15 significant digits a spreadsheet shows (so a sum
    // saved as 1179.9999999999998 reads 1180), then written out in full.
    {
        // A precision of 14 counts the digits after the point; with the one before it that makes
        // 15. The rounded text is read back into value, so the second conversion finds the
        // shortest form of the rounded number.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
        if (ec == std::errc())
            std::from_chars(buffer, end, value);
    }
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return QString::number(value, 'f', 6);
    QString text = QString::fromLatin1(buffer, int(end - buffer));
    // A negative zero would otherwise show its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

FormatKind formatKind(int id, const QString &code)
{
    // Built-in formats are told by their id alone, before the code is looked at. Id 22 shows both
    // a date and a time and counts as a date.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return FormatKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return FormatKind::Time;
    // Custom formats are numbered from 164. A lower id that still comes with a code goes on to
    // have that code examined.
    if (id < 164 && code.isEmpty())
        return FormatKind::Plain;
    // A custom code: look only at its date and time letters, not at quoted
    // text, escaped characters, fill/padding marks or colour and locale tags.
    QString c = code;
    const int section = c.indexOf(QLatin1Char(';'));
    if (section >= 0)
        c.truncate(section); // the positive-number section decides
    // Collects the letters that really format the value. From 0.0" days" just "0.0" is left, so
    // the d and y of the quoted word do not make it a date.
    QString bare;
    bool elapsed = false;
    for (int i = 0; i < c.size(); ++i) {
        const QChar ch = c.at(i);
        if (ch == QLatin1Char('"')) {
            const int close = c.indexOf(QLatin1Char('"'), i + 1);
            // An opening quote without its partner swallows the rest of the code and ends the
            // loop.
            i = close < 0 ? int(c.size()) : close;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            // These marks take the next character as their own, so it is skipped with them.
            ++i;
        } else if (ch == QLatin1Char('[')) {
            const int close = c.indexOf(QLatin1Char(']'), i + 1);
            const QString tag = c.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            // Matches tags such as [h] or [mm], which count elapsed time. [Red] fails the match,
            // so its d is not taken for a day.
            static const QRegularExpression elapsedTag(QStringLiteral("^(h+|m+|s+)$"));
            if (elapsedTag.match(tag).hasMatch())
                elapsed = true;
            i = close < 0 ? int(c.size()) : close;
        } else {
            bare.append(ch.toLower());
        }
    }
    // A code such as "[h]" leaves nothing in bare, so the elapsed flag has to be asked before
    // calling it plain.
    if (bare == QLatin1String("general") || bare.isEmpty())
        return elapsed ? FormatKind::Time : FormatKind::Plain;
    // A day or year outranks the time letters: "yyyy-mm-dd hh:mm" is a date. The letter m can mean
    // months or minutes, so it is judged last; "mm:ss" has already become a time through its s.
    const bool hasDay = bare.contains(QLatin1Char('d')) || bare.contains(QLatin1Char('y'));
    const bool hasTime = bare.contains(QLatin1Char('h')) || bare.contains(QLatin1Char('s')) || elapsed;
    if (hasDay)
        return FormatKind::Date;
    if (hasTime)
        return FormatKind::Time;
    if (bare.contains(QLatin1Char('m')))
        return FormatKind::Date; // months alone, such as "mmm" or "mmmm"
    return FormatKind::Plain;
}

namespace {
// The day and time of a serial number, without a QDateTime: one in local
// time looks up the time zone each time it is made, which a sheet of
// thousands of dates would pay for each cell.
std::pair<QDate, QTime> serialDayAndTime(double serial, bool date1904)
{
    // Rounding down, not towards zero, keeps the fraction between 0 and 1 for a negative serial
    // too.
    double days = std::floor(serial);
    // Whole milliseconds first, so 06:30 stored as 0.27083333 is not 06:29:59.
    qint64 ms = qint64(std::llround((serial - days) * 86400000.0));
    // Rounding can fill the day: 0.999999999 gives 86400000 ms, which is midnight of the next day
    // and no valid time of this one.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += 1;
    }
    QDate date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(qint64(days));
    } else if (days >= 61) {
        // Serial 61 is 1 March 1900. Serial 60 stands for a 29 February that 1900 did not have, so
        // lower serials count from one day later: 59 is 28 February and 1 is 1 January.
        date = QDate(1899, 12, 30).addDays(qint64(days));
    } else if (days == 60) {
        date = QDate(1900, 2, 28); // the 1900 system's day that never was
    } else {
        date = QDate(1899, 12, 31).addDays(qint64(days));
    }
    // The division and multiplication cut the time down to whole seconds.
    return {date, QTime::fromMSecsSinceStartOfDay(int((ms / 1000) * 1000))};
}
} // namespace

QDateTime serialToDateTime(double serial, bool date1904)
{
    const auto [date, time] = serialDayAndTime(serial, date1904);
    return QDateTime(date, time);
}

QString tooManyRowsText(const SpreadsheetLimits &limits)
{
    return QStringLiteral("The sheet has more than %1 rows, more than can be imported at once; split it into smaller "
                          "workbooks")
        .arg(limits.rows);
}

QString tooMuchTextText(const SpreadsheetLimits &limits)
{
    // Gives whole millions: the default limit of 64 << 20 is 67108864 characters and reads as 67
    // million.
    return QStringLiteral("The workbook holds more than %1 million characters of text, more than can be imported at "
                          "once; split it into smaller workbooks")
        .arg(limits.textChars / 1000000);
}

QString tooManySharedStringsText(const SpreadsheetLimits &limits)
{
    return QStringLiteral("The workbook's table of shared text has more than %1 entries, more than can be imported at "
                          "once")
        .arg(limits.sharedStrings);
}

QString tooManyStylesText(const SpreadsheetLimits &limits)
{
    return QStringLiteral("The workbook's styles are larger than a spreadsheet program makes them (more than %1 cell "
                          "styles, more than %2 number formats, or a number format of more than %3 characters)")
        .arg(limits.cellStyles)
        .arg(limits.numberFormats)
        .arg(limits.formatLength);
}

SpreadsheetCell numberCell(double n, FormatKind kind, bool date1904)
{
    using Kind = SpreadsheetCell::Kind;
    SpreadsheetCell cell;
    // Comes before the kind is looked at, so that a plain cell cannot carry a NaN or an infinity
    // as its number.
    if (!std::isfinite(n)) {
        cell.kind = Kind::Unreadable;
        cell.text = QStringLiteral("the number cannot be read");
        return cell;
    }
    // Dates and times a sheet can hold: 0 to 31 December 9999.
    const bool inRange = n >= 0 && n < 2958466;
    if (kind == FormatKind::Date && inRange) {
        cell.kind = Kind::Date;
        // The time part is kept in the cell as well, though toText writes just the date.
        std::tie(cell.date, cell.time) = serialDayAndTime(n, date1904);
    } else if (kind == FormatKind::Time && inRange) {
        cell.kind = Kind::Time;
        cell.time = serialDayAndTime(n, date1904).second;
    } else if (kind != FormatKind::Plain) {
        // A value such as -1 under a date format is reported instead of being passed on as a plain
        // number.
        cell.kind = Kind::Unreadable;
        cell.text = QStringLiteral("the date or time is out of range");
    } else {
        cell.kind = Kind::Number;
        cell.number = n;
    }
    return cell;
}

QString cellName(int column, int row)
{
    QString letters;
    // Letters have no zero digit, hence the n - 1 in both steps. Column 27 starts at n = 28, gives
    // B, goes on with n = 1, gives A, and ends as "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row);
}

QString decodeEscapes(const QString &text)
{
    // Asked of every text cell: most hold no underscore at all.
    if (!text.contains(u'_') || !text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    const auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // All seven characters must fit the pattern _xHHHH_ and lie within the text; anything else
        // is copied as it stands.
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' && hex(text.at(i + 2))
            && hex(text.at(i + 3)) && hex(text.at(i + 4)) && hex(text.at(i + 5)) && text.at(i + 6) == u'_') {
            out.append(QChar(char16_t(QStringView(text).mid(i + 2, 4).toUInt(nullptr, 16))));
            // Decoded output is not scanned again. "_x005F_x000D_" gives an underscore, then goes
            // on at "x000D_", so the result is the literal text "_x000D_".
            i += 6;
        } else {
            out.append(text.at(i));
        }
    }
    return out;
}

Result<SpreadsheetSheet> readFirstSheet(const QString &path, int maxColumns)
{
    SpreadsheetReadOptions options;
    options.maxColumns = maxColumns;
    return readFirstSheet(path, options);
}

Result<SpreadsheetSheet> readXlsxFirstSheet(const QString &path, int maxColumns)
{
    SpreadsheetReadOptions options;
    options.maxColumns = maxColumns;
    return readXlsxFirstSheet(path, options);
}

Result<SpreadsheetSheet> readXlsFirstSheet(const QString &path, int maxColumns)
{
    SpreadsheetReadOptions options;
    options.maxColumns = maxColumns;
    return readXlsFirstSheet(path, options);
}

Result<SpreadsheetSheet> readFirstSheet(const QString &path, const SpreadsheetReadOptions &options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<SpreadsheetSheet>::failure(QStringLiteral("The file cannot be opened: %1").arg(file.errorString()));
    // Eight bytes are as long as the longer signature compared below. A shorter file yields fewer
    // bytes, matches neither signature unless it starts with "PK", and ends in the failure.
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK"))
        return readXlsxFirstSheet(path, options);
    static const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head == ole)
        return readXlsFirstSheet(path, options);
    return Result<SpreadsheetSheet>::failure(
        QStringLiteral("This file is not an Excel workbook (.xlsx or .xls)."));
}

} // namespace Spreadsheet
