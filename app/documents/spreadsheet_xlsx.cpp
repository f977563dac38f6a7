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

#include <limits>

#include "zip_archive.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Sheet = SpreadsheetSheet;
using Cell = SpreadsheetCell;

const QString damagedXlsx = QStringLiteral("The workbook is damaged or not a valid .xlsx file");

// Whether bytes are a literal's text: no length counted at run time and no
// call out of line, as the scanner asks this of every tag and attribute.
template<std::size_t N>
bool is(QByteArrayView bytes, const char (&literal)[N])
{
    if (bytes.size() != qsizetype(N - 1))
        return false;
    if constexpr (N - 1 <= 4) { // the names of a cell and its parts ("c", "v", "is", "t")
        for (std::size_t i = 0; i < N - 1; ++i)
            if (bytes.data()[i] != literal[i])
                return false;
        return true;
    } else {
        return std::memcmp(bytes.data(), literal, N - 1) == 0;
    }
}

// A whole number written in plain digits, as a spreadsheet writes row
// numbers, styles and indexes; anything else (signs, spaces, too many
// digits) goes to Qt's reader, which gives the same value more slowly.
int intOf(QByteArrayView bytes, bool *ok = nullptr)
{
    if (bytes.isEmpty()) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (bytes.size() > 0 && bytes.size() <= 9) {
        int n = 0;
        bool digits = true;
        for (char c : bytes) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (digits) {
            if (ok)
                *ok = true;
            return n;
        }
    }
    return bytes.toInt(ok);
}

// The same for a value already made text ("" and spaces around it allowed
// as Qt's reader allows them).
int intOf(QStringView text, bool *ok)
{
    if (text.size() > 0 && text.size() <= 9) {
        int n = 0;
        for (QChar c : text) {
            if (c < u'0' || c > u'9')
                return text.trimmed().toInt(ok);
            n = n * 10 + (c.unicode() - u'0');
        }
        *ok = true;
        return n;
    }
    return text.trimmed().toInt(ok);
}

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
    int permille = 0; // the progress last reported: it never goes back
    const SpreadsheetLimits &limits() const { return options.limits; }
    // Reports progress (`share`: 0..1000 read of the sheet, or -1 before it)
    // and hears a stop; false when stopped.
    bool carryOn(int share = -1)
    {
        if (!options.progress)
            return true;
        permille = std::max(permille, share);
        if (options.progress(permille))
            return true;
        return fail(Spreadsheet::stoppedText);
    }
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
// when the reader is stopped (heard in every part, not only the sheet), it
// ends with an error and the budget says why.
// It also refuses a run of characters without markup longer than a cell may
// be, before the XML reader gathers it into one string.
inline bool isBlankByte(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

class PartDevice : public QIODevice
{
public:
    PartDevice(std::unique_ptr<ZipArchive::Entry> entry, QString name, Budget &budget, bool reportsProgress)
        : m_file(std::move(entry)), m_name(std::move(name)), m_budget(budget), m_progress(reportsProgress)
    {
        // Characters take at most four bytes each in UTF-8; markup and
        // numeric escapes a little more.
        m_maxRun = qint64(budget.limits().cellLength) * 4 + 4096;
    }
    bool open()
    {
        const qint64 recorded = m_file->recordedSize();
        m_size = std::max<qint64>(recorded, 1);
        // The unzipper never gives more than the entry's recorded size, so a
        // part recorded past a limit is refused before any of it is inflated:
        // counting up to the limit cost seconds of processor time per bomb.
        if (recorded > m_budget.limits().partBytes)
            stop(partTooLarge());
        else if (m_budget.bytes + recorded > m_budget.limits().totalBytes)
            stop(totalTooLarge());
        return QIODevice::open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // For a reader that never gathers a blank run into one string.
    void freeBlankRuns() { m_blankRunsFree = true; }
    bool atEnd() const override { return m_stopped || m_file->atEnd(); }
    // Once the reader is done with the part: what is left of it is inflated
    // unread (bounded by its recorded size, which open() held to the
    // limits), and the whole must be as long as recorded and match its
    // CRC-32. A damaged byte of a stored part, or a bit that still inflates,
    // is found only so: the markup around it may read as sound.
    bool readSoundly()
    {
        if (m_checked)
            return m_sound;
        m_checked = true;
        char rest[16 * 1024];
        while (!m_stopped && read(rest, sizeof rest) > 0) {
        }
        m_sound = !m_stopped && m_read == m_file->recordedSize() && m_file->checksumMatches();
        return m_sound;
    }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        if (m_stopped)
            return -1;
        const qint64 n = m_file->read(data, max);
        if (n < 0)
            return stop(damagedXlsx);
        m_read += n;
        m_budget.bytes += n;
        if (m_read > m_budget.limits().partBytes)
            return stop(partTooLarge());
        if (m_budget.bytes > m_budget.limits().totalBytes)
            return stop(totalTooLarge());
        // Each step looks, in the bytes a run may still take, for the last
        // '<' or '>': a run starts again after it, and when there is none
        // in a window that ends before the data does, the run is too long.
        qint64 run = m_run;
        for (const char *c = data, *end = data + n; c != end;) {
            if (run == 0 && m_blankRunsFree) {
                // Blank bytes between elements start no run (the scanner
                // passes over them as they come); a cell's text starts one.
                while (c != end && isBlankByte(*c))
                    ++c;
                if (c == end)
                    break;
            }
            const qint64 window = std::min<qint64>(end - c, m_maxRun - run + 1);
            const char *lt = static_cast<const char *>(memrchr(c, '<', size_t(window)));
            const char *gt = static_cast<const char *>(memrchr(lt ? lt + 1 : c, '>', size_t(c + window - (lt ? lt + 1 : c))));
            const char *last = gt ? gt : lt;
            if (last) {
                run = 0;
                c = last + 1;
            } else if (c + window == end && run + window <= m_maxRun) {
                run += window;
                c = end;
            } else {
                return stop(m_budget.tooLongCell());
            }
        }
        m_run = run;
        if (m_read - m_reported >= (256 << 10)) {
            m_reported = m_read;
            if (!m_budget.carryOn(m_progress ? int(std::min<qint64>(999, m_read * 1000 / m_size)) : -1)) {
                m_stopped = true;
                return -1;
            }
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QString partTooLarge() const
    {
        return QStringLiteral("The workbook is too large to read: its part %1 expands to more than %2")
            .arg(m_name, sizeText(m_budget.limits().partBytes));
    }
    QString totalTooLarge() const
    {
        return QStringLiteral("The workbook is too large to read: it expands to more than %1").arg(sizeText(m_budget.limits().totalBytes));
    }
    qint64 stop(const QString &why)
    {
        m_stopped = true;
        m_budget.fail(why);
        return -1;
    }
    std::unique_ptr<ZipArchive::Entry> m_file;
    QString m_name;
    Budget &m_budget;
    bool m_progress = false;
    bool m_stopped = false;
    qint64 m_size = 1;
    qint64 m_read = 0;
    qint64 m_reported = 0;
    qint64 m_run = 0;
    qint64 m_maxRun = 0;
    bool m_blankRunsFree = false;
    bool m_checked = false;
    bool m_sound = false;
};

class Package
{
public:
    Package(const QString &path, Budget &budget) : m_path(path), m_budget(budget) {}
    bool open()
    {
        m_zip = ZipArchive::open(m_path);
        if (!m_zip)
            return false;
        for (const QString &name : m_zip->names())
            m_names.insert(name.toLower(), name);
        return true;
    }
    bool has(const QString &name) const { return m_names.contains(normal(name)); }
    // A reader over the entry; none when it is missing or cannot be opened.
    std::unique_ptr<PartDevice> part(const QString &name, bool reportsProgress = false)
    {
        const QString real = m_names.value(normal(name));
        std::unique_ptr<ZipArchive::Entry> entry = real.isEmpty() ? nullptr : m_zip->open(real);
        if (!entry)
            return nullptr;
        auto device = std::make_unique<PartDevice>(std::move(entry), real, m_budget, reportsProgress);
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
    QString m_path;
    std::unique_ptr<ZipArchive::Reader> m_zip;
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
    // Whether the part was read to its end without a failure, its checksum too.
    bool ok()
    {
        return m_device && !m_xml.hasError() && m_budget.failure.isEmpty() && m_device->readSoundly()
            && m_budget.failure.isEmpty();
    }

private:
    std::unique_ptr<PartDevice> m_device;
    Budget &m_budget;
    QXmlStreamReader m_xml;
};

// The sheet and its shared text read as bytes. Their markup is plain
// (elements, attributes, text, the five entities and character references),
// so a scanner over the UTF-8 text is many times quicker than a general XML
// reader, and a cell's value is not made into a string unless it is kept.
// What a spreadsheet never writes there is refused: a document type, an
// unknown entity, a tag left open or closed out of turn.
class Scanner
{
public:
    enum class Token { Start, End, Text, Done, Failed };

    Scanner(std::unique_ptr<PartDevice> device, Budget &budget) : m_device(std::move(device)), m_budget(budget)
    {
        if (m_device)
            m_device->freeBlankRuns();
    }
    bool exists() const { return m_device != nullptr; }

    // The next token. A start tag that closes itself gives Start, then End.
    Token next()
    {
        if (m_pendingEnd) {
            m_pendingEnd = false;
            m_name = m_emptyName;
            pop();
            return Token::End;
        }
        for (;;) {
            if (m_pos >= m_buf.size() && !fill())
                return finish();
            if (m_buf.at(m_pos) != '<') {
                if (isBlankByte(m_buf.at(m_pos)) && !passBlankRun())
                    return fail();
                const qsizetype lt = findMore('<');
                if (lt < 0) {
                    if (!m_failed && m_stack.empty() && isBlank(m_pos, m_buf.size())) {
                        m_pos = m_buf.size();
                        continue;
                    }
                    return m_failed ? Token::Failed : fail();
                }
                m_text = QByteArrayView(m_buf).sliced(m_pos, lt - m_pos);
                m_cdata = false;
                m_pos = lt;
                if (m_stack.empty()) {
                    if (!isBlank(lt - m_text.size(), lt))
                        return fail();
                    continue;
                }
                return Token::Text;
            }
            if (!ensure(2))
                return fail();
            const char second = m_buf.at(m_pos + 1);
            if (second == '?') {
                if (!skipPast("?>"))
                    return fail();
                continue;
            }
            if (second == '!') {
                ensure(9); // "<![CDATA[" is the longest mark told apart here
                const QByteArrayView head =
                    QByteArrayView(m_buf).sliced(m_pos, std::min<qsizetype>(9, m_buf.size() - m_pos));
                if (head.startsWith("<!--")) {
                    if (!skipPast("-->"))
                        return fail();
                    continue;
                }
                if (head == "<![CDATA[") {
                    const qsizetype end = findMore("]]>", m_pos + 9);
                    if (end < 0 || m_stack.empty())
                        return fail();
                    m_text = QByteArrayView(m_buf).sliced(m_pos + 9, end - m_pos - 9);
                    m_cdata = true;
                    m_pos = end + 3;
                    return Token::Text;
                }
                if (head.startsWith("<!DOCTYPE"))
                    m_budget.fail(QStringLiteral("The workbook is refused: one of its parts declares a document type, "
                                                 "which spreadsheets never do"));
                return fail();
            }
            return tag();
        }
    }

    // Local name of the element of a Start or End token.
    QByteArrayView name() const { return m_name; }
    // The raw value of an attribute of the last Start token ("" when absent).
    template<std::size_t N>
    QByteArrayView attribute(const char (&local)[N]) const
    {
        for (const auto &[key, value] : m_attributes)
            if (is(key, local))
                return value;
        return {};
    }
    // The text of the last Text token, entities resolved; false when one is unknown.
    bool appendText(QString &out) const
    {
        if (m_cdata || !hasAmpersand()) {
            out += QString::fromUtf8(m_text);
            return true;
        }
        return decode(m_text, out);
    }
    // The same, sharing `same` (text of plain ASCII) when the token is that
    // text: a column that repeats a value keeps one string for all its cells.
    bool appendText(QString &out, const QString &same) const
    {
        if (m_text.size() == same.size() && !same.isEmpty() && (m_cdata || !hasAmpersand())
            && QLatin1StringView(m_text.data(), m_text.size()) == same) {
            out += same;
            return true;
        }
        return appendText(out);
    }
    qsizetype textBytes() const { return m_text.size(); }

    // The usual shape of a cell's value: the element just started holds
    // only text (inside one <t> when `inT`, with or without
    // xml:space="preserve"), then closes. Taken in one step, as its Text
    // token, past the element's end; the bytes are checked as next() would.
    // False, with nothing taken, for any other shape: next() reads it then.
    bool takeLoneText(bool inT)
    {
        if (m_pendingEnd || m_failed || m_stack.empty())
            return false;
        static constexpr QByteArrayView plainT = "<t>";
        static constexpr QByteArrayView keptT = "<t xml:space=\"preserve\">";
        static constexpr QByteArrayView endT = "</t>";
        qsizetype from = 0; // offsets from m_pos: a fill moves the bytes
        if (inT) {
            if (startsAt(0, plainT))
                from = plainT.size();
            else if (startsAt(0, keptT))
                from = keptT.size();
            else
                return false;
        }
        // Only text already read: a longer one goes the usual way.
        const qsizetype lt = m_buf.indexOf('<', m_pos + from);
        if (lt < 0)
            return false;
        const qsizetype textSize = lt - m_pos - from;
        qsizetype close = textSize + from;
        if (inT) {
            if (!startsAt(close, endT))
                return false;
            close += endT.size();
        }
        const qsizetype end = endTagAt(close);
        if (end < 0)
            return false;
        m_text = QByteArrayView(m_buf).sliced(m_pos + from, textSize);
        m_cdata = false;
        closeAt(close, end);
        return true;
    }
    // The same for what closes most cells and their values: the element
    // open last ends right here, with nothing before its end tag.
    bool takeEnd()
    {
        if (m_pendingEnd || m_failed || m_stack.empty())
            return false;
        const qsizetype end = endTagAt(0);
        if (end < 0)
            return false;
        closeAt(0, end);
        return true;
    }
    // A start tag of this name and no attributes, as a cell's <is> and <v>
    // are written; false, with nothing taken, for any other.
    template<std::size_t N>
    bool takeBareStart(const char (&name)[N])
    {
        if (m_pendingEnd || m_failed || m_stack.empty() || m_stack.size() > 64 || !ensure(N + 1))
            return false;
        const char *at = m_buf.constData() + m_pos;
        if (at[0] != '<' || !is(QByteArrayView(at + 1, N - 1), name) || at[N] != '>')
            return false;
        m_attributes.clear();
        m_stack.push_back(qsizetype(m_names.size()));
        m_names.append(name, N - 1);
        m_name = QByteArrayView(at + 1, N - 1);
        m_pos += N + 1;
        return true;
    }
    bool isBlankText() const { return isBlank(m_text); }

    // Past the end of the element whose Start was the last token.
    bool skipElement()
    {
        for (int depth = 1; depth > 0;) {
            const Token t = next();
            if (t == Token::Start)
                ++depth;
            else if (t == Token::End)
                --depth;
            else if (t != Token::Text)
                return false;
        }
        return true;
    }
    bool ok() { return !m_failed && m_done && restSound(); }
    // Whether what the scanner did not need of the part (the rows past the
    // last one asked for) inflates to its end, and the whole part matches
    // its CRC-32.
    bool restSound() { return !m_failed && m_budget.failure.isEmpty() && m_device->readSoundly() && m_budget.failure.isEmpty(); }

    static bool decode(QByteArrayView raw, QString &out)
    {
        qsizetype from = 0;
        for (qsizetype amp = raw.indexOf('&'); amp >= 0; amp = raw.indexOf('&', from)) {
            out += QString::fromUtf8(raw.sliced(from, amp - from));
            const qsizetype semi = raw.indexOf(';', amp);
            if (semi < 0 || semi - amp > 12)
                return false;
            const QByteArrayView entity = raw.sliced(amp + 1, semi - amp - 1);
            if (entity == "lt") out += QLatin1Char('<');
            else if (entity == "gt") out += QLatin1Char('>');
            else if (entity == "amp") out += QLatin1Char('&');
            else if (entity == "quot") out += QLatin1Char('"');
            else if (entity == "apos") out += QLatin1Char('\'');
            else if (entity.startsWith('#')) {
                bool ok = false;
                const uint code = entity.startsWith("#x") ? entity.sliced(2).toUInt(&ok, 16) : entity.sliced(1).toUInt(&ok, 10);
                if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
                    return false;
                const char32_t c = code;
                out += QString::fromUcs4(&c, 1);
            } else {
                return false;
            }
            from = semi + 1;
        }
        out += QString::fromUtf8(raw.sliced(from));
        return true;
    }

private:
    bool hasAmpersand() const { return !m_text.isEmpty() && std::memchr(m_text.data(), '&', size_t(m_text.size())); }
    static bool isBlank(QByteArrayView bytes)
    {
        for (char c : bytes)
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                return false;
        return true;
    }
    bool isBlank(qsizetype from, qsizetype to) const { return isBlank(QByteArrayView(m_buf).sliced(from, to - from)); }

    // Blank bytes past a chunk's worth are passed over as they come, never
    // gathered: padding between elements. Text after so many is longer than
    // any cell (false). Apart from next(), which stays small for the cells.
    [[gnu::noinline]] bool passBlankRun()
    {
        bool dropped = false;
        for (qsizetype at = m_pos;;) {
            while (at < m_buf.size() && isBlankByte(m_buf.at(at)))
                ++at;
            if (at < m_buf.size()) {
                if (dropped && m_buf.at(at) != '<') {
                    m_budget.fail(m_budget.tooLongCell());
                    return false;
                }
                return true;
            }
            if (at - m_pos > kChunk) {
                m_pos = at - kChunk;
                dropped = true;
            }
            const qsizetype ahead = at - m_pos;
            if (!fill())
                return true;
            at = m_pos + ahead;
        }
    }

    Token fail()
    {
        m_failed = true;
        return Token::Failed;
    }
    Token finish()
    {
        if (m_failed || !m_rootSeen || !m_stack.empty())
            return fail();
        m_done = true;
        return Token::Done;
    }

    // Reads more of the part; false at its end or on a failure. Views into
    // the buffer are stale afterwards.
    bool fill()
    {
        if (m_failed || m_eof)
            return false;
        // Moved down in place: the buffer keeps its one allocation.
        if (m_pos > 0) {
            const qsizetype left = m_buf.size() - m_pos;
            std::memmove(m_buf.data(), m_buf.constData() + m_pos, size_t(left));
            m_buf.truncate(left);
            m_pos = 0;
        }
        if (m_buf.capacity() < 2 * kChunk)
            m_buf.reserve(2 * kChunk);
        const qsizetype had = m_buf.size();
        for (;;) {
            const qsizetype before = m_buf.size();
            m_buf.resize(before + kChunk);
            const qint64 n = m_device->read(m_buf.data() + before, kChunk);
            m_buf.resize(before + std::max<qint64>(0, n));
            if (n < 0 || !m_budget.failure.isEmpty()) {
                m_failed = true;
                return false;
            }
            if (n == 0)
                m_eof = true;
            // A byte-order mark counts only as the part's first bytes; a part
            // that is nothing else has no more to give.
            if (m_atStart) {
                if (m_buf.size() < 3 && !m_eof)
                    continue;
                m_atStart = false;
                if (m_buf.startsWith("\xEF\xBB\xBF"))
                    m_buf.remove(0, 3);
                if (m_buf.size() == had && !m_eof)
                    continue;
            }
            return m_buf.size() > had;
        }
    }
    // At least `count` bytes from m_pos on.
    bool ensure(qsizetype count)
    {
        while (m_buf.size() - m_pos < count)
            if (!fill())
                return false;
        return true;
    }
    // Where the end tag of the element open last ends, when it stands
    // `offset` bytes past m_pos as "</name>" (past its '>', from m_pos); -1
    // when it does not.
    qsizetype endTagAt(qsizetype offset)
    {
        static constexpr QByteArrayView endOpen = "</";
        const qsizetype open = qsizetype(m_names.size()) - m_stack.back();
        if (!startsAt(offset, endOpen) || !ensure(offset + 2 + open + 1))
            return -1;
        const char *name = m_buf.constData() + m_pos + offset + 2;
        if (std::memcmp(name, m_names.data() + m_stack.back(), size_t(open)) != 0 || name[open] != '>')
            return -1;
        return offset + 2 + open + 1;
    }
    // Takes the end tag found there as the End token.
    void closeAt(qsizetype offset, qsizetype end)
    {
        m_name = localOf(QByteArrayView(m_buf).sliced(m_pos + offset + 2, end - offset - 3));
        m_pos += end;
        pop();
    }
    // Whether `what` stands `offset` bytes past m_pos (reading more to see).
    bool startsAt(qsizetype offset, QByteArrayView what)
    {
        return ensure(offset + what.size())
            && std::memcmp(m_buf.constData() + m_pos + offset, what.data(), size_t(what.size())) == 0;
    }
    qsizetype findMore(char c)
    {
        qsizetype offset = 0;
        for (;;) {
            const qsizetype at = m_buf.indexOf(c, m_pos + offset);
            if (at >= 0)
                return at;
            offset = m_buf.size() - m_pos;
            if (!fill())
                return -1;
        }
    }
    qsizetype findMore(QByteArrayView what, qsizetype from)
    {
        qsizetype offset = from - m_pos;
        for (;;) {
            const qsizetype at = m_buf.indexOf(what, m_pos + offset);
            if (at >= 0)
                return at;
            offset = std::max<qsizetype>(offset, m_buf.size() - m_pos - what.size() + 1);
            if (!fill())
                return -1;
        }
    }
    bool skipPast(QByteArrayView what)
    {
        const qsizetype end = findMore(what, m_pos + 2);
        if (end < 0)
            return false;
        m_pos = end + what.size();
        return true;
    }

    // A start or end tag at m_pos.
    Token tag()
    {
        // The tag ends at the first '>' outside quotes. The bytes are looked
        // at sixteen at a time for the marks (quotes, '<', '>'), and only the
        // marks one by one: a cell's tags are mostly names and values.
        qsizetype end = m_pos + 1;
        char quote = 0;
        for (;;) {
            const char *data = m_buf.constData();
            const qsizetype size = m_buf.size();
            qsizetype closing = -1;
            while (end < size && closing < 0) {
                const qsizetype base = end;
                unsigned marks = 0;
                if (end + 16 <= size) {
                    marks = tagMarks16(data + end);
                    end += 16;
                } else {
                    for (; end < size; ++end)
                        if (kTagMark[static_cast<unsigned char>(data[end])])
                            marks |= 1u << (end - base);
                }
                for (; marks; marks &= marks - 1) {
                    const qsizetype at = base + std::countr_zero(marks);
                    const char c = data[at];
                    if (quote) {
                        if (c == quote)
                            quote = 0;
                    } else if (c == '"' || c == '\'') {
                        quote = c;
                    } else if (c == '>') {
                        closing = at;
                        break;
                    } else {
                        return fail(); // '<'
                    }
                }
            }
            if (closing >= 0) {
                end = closing;
                break;
            }
            const qsizetype offset = end - m_pos;
            if (!fill())
                return fail();
            end = m_pos + offset;
        }
        QByteArrayView inside = QByteArrayView(m_buf).sliced(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        if (inside.startsWith('/')) {
            const QByteArrayView qualified = trimmedName(inside.sliced(1));
            if (m_stack.empty())
                return fail();
            const qsizetype open = qsizetype(m_names.size()) - m_stack.back();
            if (open != qualified.size() || std::memcmp(m_names.data() + m_stack.back(), qualified.data(), size_t(open)) != 0)
                return fail();
            pop();
            m_name = localOf(qualified);
            return Token::End;
        }
        const bool empty = inside.endsWith('/');
        if (empty)
            inside.chop(1);
        qsizetype i = 0;
        while (i < inside.size() && !isSpace(inside.at(i)))
            ++i;
        const QByteArrayView qualified = inside.first(i);
        if (qualified.isEmpty() || (m_stack.empty() && m_rootSeen) || m_stack.size() > 64)
            return fail();
        m_rootSeen = true;
        m_attributes.clear();
        while (i < inside.size()) {
            while (i < inside.size() && isSpace(inside.at(i)))
                ++i;
            if (i >= inside.size())
                break;
            const qsizetype nameStart = i;
            while (i < inside.size() && inside.at(i) != '=' && !isSpace(inside.at(i)))
                ++i;
            const QByteArrayView key = inside.sliced(nameStart, i - nameStart);
            while (i < inside.size() && isSpace(inside.at(i)))
                ++i;
            if (key.isEmpty() || i >= inside.size() || inside.at(i) != '=')
                return fail();
            ++i;
            while (i < inside.size() && isSpace(inside.at(i)))
                ++i;
            if (i >= inside.size() || (inside.at(i) != '"' && inside.at(i) != '\''))
                return fail();
            const char q = inside.at(i++);
            const qsizetype valueStart = i;
            while (i < inside.size() && inside.at(i) != q)
                ++i;
            if (i >= inside.size())
                return fail();
            m_attributes.emplace_back(localOf(key), inside.sliced(valueStart, i - valueStart));
            ++i;
        }
        m_stack.push_back(qsizetype(m_names.size()));
        m_names.append(qualified.data(), size_t(qualified.size()));
        m_name = localOf(qualified);
        if (empty) {
            m_pendingEnd = true;
            m_emptyName = m_name;
        }
        return Token::Start;
    }
    void pop()
    {
        m_names.resize(size_t(m_stack.back()));
        m_stack.pop_back();
    }
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    // An end tag's name without the white space around it (as
    // QByteArrayView::trimmed takes it, inline: every end tag asks).
    static QByteArrayView trimmedName(QByteArrayView name)
    {
        const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        qsizetype from = 0;
        qsizetype to = name.size();
        while (from < to && space(name.data()[from]))
            ++from;
        while (to > from && space(name.data()[to - 1]))
            --to;
        return name.sliced(from, to - from);
    }
    static QByteArrayView localOf(QByteArrayView qualified)
    {
        // Names are a few bytes long: a loop, not a call.
        for (qsizetype i = 0; i < qualified.size(); ++i)
            if (qualified.data()[i] == ':')
                return qualified.sliced(i + 1);
        return qualified;
    }

    // Which of 16 bytes are marks (bit i for byte i).
    static unsigned tagMarks16(const char *bytes)
    {
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
        const __m128i quotes = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')));
        const __m128i angles = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')), _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
        return unsigned(_mm_movemask_epi8(_mm_or_si128(quotes, angles)));
#else
        unsigned marks = 0;
        for (int i = 0; i < 16; ++i)
            if (kTagMark[static_cast<unsigned char>(bytes[i])])
                marks |= 1u << i;
        return marks;
#endif
    }
    // The bytes a tag's end is looked for by: quotes, '<' and '>'.
    static constexpr auto kTagMark = [] {
        std::array<bool, 256> marks{};
        marks[static_cast<unsigned char>('"')] = marks[static_cast<unsigned char>('\'')] = true;
        marks[static_cast<unsigned char>('<')] = marks[static_cast<unsigned char>('>')] = true;
        return marks;
    }();
        static constexpr qsizetype kChunk = 256 * 1024;
    std::unique_ptr<PartDevice> m_device;
    Budget &m_budget;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    bool m_eof = false;
    bool m_atStart = true;
    bool m_failed = false;
    bool m_done = false;
    bool m_rootSeen = false;
    bool m_pendingEnd = false;
    bool m_cdata = false;
    QByteArrayView m_name;
    QByteArrayView m_emptyName;
    QByteArrayView m_text;
    std::vector<std::pair<QByteArrayView, QByteArrayView>> m_attributes; // cleared, its room kept
    // The open elements' names, one after the other, and where each starts.
    std::string m_names;
    std::vector<qsizetype> m_stack;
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

// Text of the element the scanner stands on (t, or si/is with runs),
// leaving out phonetic guides; Excel's _xHHHH_ escapes decoded. None when the
// text is longer than a cell may be or the markup is broken.
// `same`: a text of plain ASCII shared where a token is that text (see
// Scanner::appendText); `sameDecoded`: it holds no escape to decode.
std::optional<QString> richText(Scanner &scan, Budget &budget, const QString &same = {}, bool sameDecoded = false)
{
    using T = Scanner::Token;
    QString text;
    int phonetic = 0;
    int inText = is(scan.name(), "t") ? 1 : 0;
    const auto append = [&] {
        if (!scan.appendText(text, same)) {
            budget.fail(damagedXlsx);
            return false;
        }
        if (text.size() > budget.limits().cellLength * 6 + 6) {
            budget.fail(budget.tooLongCell());
            return false;
        }
        return true;
    };
    if (scan.takeLoneText(inText == 0)) {
        if (!append())
            return std::nullopt;
    } else {
        for (int depth = 1; depth > 0;) {
            switch (scan.next()) {
            case T::Start:
                ++depth;
                if (is(scan.name(), "rPh"))
                    ++phonetic;
                else if (is(scan.name(), "t"))
                    ++inText;
                break;
            case T::End:
                --depth;
                if (is(scan.name(), "rPh"))
                    --phonetic;
                else if (is(scan.name(), "t") && depth > 0)
                    --inText;
                break;
            case T::Text:
                if (inText > 0 && phonetic == 0 && !append())
                    return std::nullopt;
                break;
            case T::Done:
            case T::Failed:
                return std::nullopt;
            }
        }
    }
    if (!(sameDecoded && !same.isEmpty() && text.constData() == same.constData()))
        text = Spreadsheet::decodeEscapes(text);
    if (text.size() > budget.limits().cellLength) {
        budget.fail(budget.tooLongCell());
        return std::nullopt;
    }
    return text;
}

std::optional<QStringList> sharedStrings(Scanner &scan, Budget &budget)
{
    using T = Scanner::Token;
    QStringList strings;
    for (T t = scan.next(); t != T::Done; t = scan.next()) {
        if (t == T::Failed)
            return std::nullopt;
        if (t != T::Start || !is(scan.name(), "si"))
            continue;
        const auto text = richText(scan, budget);
        if (!text || !budget.keepText(text->size()))
            return std::nullopt;
        if (strings.size() >= budget.limits().sharedStrings) {
            budget.fail(Spreadsheet::tooManySharedStringsText(budget.limits()));
            return std::nullopt;
        }
        strings.append(*text);
    }
    if (!scan.ok())
        return std::nullopt;
    return strings;
}

struct Styles
{
    QList<Spreadsheet::FormatKind> xfKinds; // by cell style index
};

std::optional<Styles> styles(PartXml &part, Budget &budget)
{
    const SpreadsheetLimits &limits = budget.limits();
    const auto tooMany = [&budget] {
        budget.fail(Spreadsheet::tooManyStylesText(budget.limits()));
        return std::nullopt;
    };
    QHash<int, QString> codes;
    int formats = 0;
    QList<int> xfFormats;
    QXmlStreamReader &r = part.xml();
    bool inCellXfs = false;
    while (part.next()) {
        if (r.isStartElement()) {
            const auto name = r.name();
            if (name == QLatin1String("numFmt")) {
                const QXmlStreamAttributes a = r.attributes();
                const QStringView code = a.value(QLatin1String("formatCode"));
                if (++formats > limits.numberFormats || code.size() > limits.formatLength)
                    return tooMany();
                codes.insert(a.value(QLatin1String("numFmtId")).toInt(), code.toString());
            } else if (name == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (name == QLatin1String("xf") && inCellXfs) {
                if (xfFormats.size() >= limits.cellStyles)
                    return tooMany();
                xfFormats.append(r.attributes().value(QLatin1String("numFmtId")).toInt());
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    if (!part.ok())
        return std::nullopt;
    // Each format's kind is worked out once, however many styles name it.
    QHash<int, Spreadsheet::FormatKind> kinds;
    Styles s;
    s.xfKinds.reserve(xfFormats.size());
    for (int id : std::as_const(xfFormats)) {
        auto kind = kinds.constFind(id);
        if (kind == kinds.constEnd())
            kind = kinds.insert(id, Spreadsheet::formatKind(id, codes.value(id)));
        s.xfKinds.append(*kind);
    }
    return s;
}

// "AB12" → column 27 (from 0); -1 when there is no letter part or it is
// past the last column a sheet can have (XFD).
int columnOf(QByteArrayView ref)
{
    int col = 0;
    int letters = 0;
    for (char ch : ref) {
        const char u = char(ch & ~0x20); // upper case for letters
        if (u < 'A' || u > 'Z')
            break;
        col = col * 26 + (u - 'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 || col > 16384 ? -1 : col - 1;
}

int rowOf(QByteArrayView ref)
{
    qsizetype i = 0;
    while (i < ref.size() && ((ref.at(i) >= 'A' && ref.at(i) <= 'Z') || (ref.at(i) >= 'a' && ref.at(i) <= 'z')))
        ++i;
    bool ok = false;
    const int n = intOf(ref.sliced(i), &ok);
    return ok ? n : 0;
}

Cell numberCell(QStringView value, Spreadsheet::FormatKind kind, bool date1904, bool *ok)
{
    const double n = value.trimmed().toDouble(ok);
    if (!*ok || !std::isfinite(n)) {
        *ok = false;
        return {};
    }
    return Spreadsheet::numberCell(n, kind, date1904);
}

const QString noFormulaResult =
    QStringLiteral("its formula has no saved result; open the workbook in Excel, save it and load it again");

// The sheet's rows, read token by token: a shared string is taken from the
// table (shared, not copied), and an empty cell or row costs nothing.
class SheetReader
{
    using T = Scanner::Token;

public:
    SheetReader(Scanner &scan, Budget &budget, const QStringList &strings, const Styles &st, bool date1904)
        : m_scan(scan), m_budget(budget), m_strings(strings), m_styles(st), m_date1904(date1904)
    {
    }

    std::optional<Sheet> read()
    {
        const int columns = m_budget.options.columns();
        const int lastRow = m_budget.options.lastRow > 0 ? m_budget.options.lastRow : std::numeric_limits<int>::max();
        for (T t = m_scan.next(); t != T::Done; t = m_scan.next()) {
            if (t == T::Failed)
                return fail(damagedXlsx);
            if (t != T::Start)
                continue;
            const QByteArrayView name = m_scan.name();
            if (is(name, "row")) {
                const int number = intOf(m_scan.attribute("r"));
                m_rowNumber = number > m_rowNumber ? number : m_rowNumber + 1;
                if (m_rowNumber > 1048576)
                    return fail(damagedXlsx);
                handOver();
                m_row = nullptr; // made when its first value arrives
                m_nextCol = 0;
            } else if (is(name, "c")) {
                if (m_rowNumber == 0) {
                    if (!m_scan.skipElement())
                        return fail(damagedXlsx);
                    continue;
                }
                const QByteArrayView ref = m_scan.attribute("r");
                const int col = ref.isEmpty() ? m_nextCol : columnOf(ref);
                if (col < 0 || col >= 16384 || (!ref.isEmpty() && rowOf(ref) != 0 && rowOf(ref) != m_rowNumber))
                    return fail(damagedXlsx);
                m_nextCol = col + 1;
                if (col >= columns) {
                    if (!m_scan.skipElement())
                        return fail(damagedXlsx);
                    continue;
                }
                std::optional<Cell> cell = readCell(col);
                if (!cell)
                    return std::nullopt;
                if (cell->kind == Cell::Kind::Empty && !cell->formula)
                    continue; // a styled blank: no value
                if (m_rowNumber > lastRow) [[unlikely]] {
                    // The rows asked for are all read: the rest of the sheet
                    // is only inflated, for its checksum.
                    if (!m_scan.restSound())
                        return fail(damagedXlsx);
                    handOver();
                    m_sheet.rowsPast = true;
                    return std::move(m_sheet);
                }
                if (!store(col, std::move(*cell)))
                    return std::nullopt;
            }
        }
        if (!m_scan.ok())
            return fail(damagedXlsx);
        handOver();
        return std::move(m_sheet);
    }

private:
    std::optional<Sheet> fail(const QString &why)
    {
        m_budget.fail(why);
        return std::nullopt;
    }

    // The row read last to the caller that takes rows as they come.
    void handOver()
    {
        if (m_row && m_budget.options.takeRow) {
            m_budget.options.takeRow(std::move(m_taken));
            m_taken = {};
            m_row = nullptr;
        }
    }

    bool store(int col, Cell &&cell)
    {
        if (!m_row) {
            if (m_rows >= m_budget.limits().rows) {
                m_budget.fail(Spreadsheet::tooManyRowsText(m_budget.limits()));
                return false;
            }
            ++m_rows;
            if (m_budget.options.takeRow) {
                m_taken.number = m_rowNumber;
                m_row = &m_taken;
            } else {
                m_sheet.rows.append(SpreadsheetRow{m_rowNumber, {}});
                m_row = &m_sheet.rows.last();
            }
            if (m_budget.options.maxColumns > 0)
                m_row->cells.reserve(m_budget.options.maxColumns);
        }
        if (!cell.text.isEmpty() && !m_budget.keepText(cell.text.size()))
            return false;
        if (m_row->cells.size() == col) {
            m_row->cells.append(std::move(cell)); // the usual order, A to the right
        } else {
            if (m_row->cells.size() < col)
                m_row->cells.resize(col + 1);
            m_row->cells[col] = std::move(cell);
        }
        return true;
    }

    // Characters up to the end of the element the scanner stands on.
    std::optional<QString> elementText()
    {
        QString text;
        const auto append = [&] {
            if (!m_scan.appendText(text)) {
                m_budget.fail(damagedXlsx);
                return false;
            }
            if (text.size() > m_budget.limits().cellLength) {
                m_budget.fail(m_budget.tooLongCell());
                return false;
            }
            return true;
        };
        if (m_scan.takeLoneText(false)) {
            if (!append())
                return std::nullopt;
            return text;
        }
        for (int depth = 1; depth > 0;) {
            switch (m_scan.next()) {
            case T::Text:
                if (!append())
                    return std::nullopt;
                break;
            case T::Start:
                ++depth;
                break;
            case T::End:
                --depth;
                break;
            case T::Done:
            case T::Failed:
                return std::nullopt;
            }
        }
        return text;
    }

    // The column's last inline text when it is plain ASCII ("" else): a
    // template's sheet writes every value inline, and columns such as a
    // city or a plan repeat theirs from row to row.
    struct LastText
    {
        QString text;
        bool decoded = false; // no _xHHHH_ escape in it
    };
    const LastText &lastText(int col)
    {
        if (col >= m_lastText.size())
            m_lastText.resize(col + 1);
        return m_lastText.at(col);
    }
    void keepLastText(int col, const QString &text)
    {
        LastText &last = m_lastText[col];
        if (text.constData() == last.text.constData())
            return; // the same string again
        const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
        last.text = ascii ? text : QString();
        last.decoded = ascii && (!text.contains(u'_') || !text.contains(QLatin1String("_x")));
    }

    // One <c> element (column `col`); the scanner stands on its start.
    std::optional<Cell> readCell(int col)
    {
        // Only short values: the attributes are views into the scanner's
        // buffer, gone with its next token.
        enum class Type { Number, Shared, Inline, Str, Boolean, Error, Date };
        const QByteArrayView typeName = m_scan.attribute("t");
        const Type type = is(typeName, "s") ? Type::Shared
            : is(typeName, "inlineStr")     ? Type::Inline
            : is(typeName, "str")           ? Type::Str
            : is(typeName, "b")             ? Type::Boolean
            : is(typeName, "e")             ? Type::Error
            : is(typeName, "d")             ? Type::Date
                                            : Type::Number; // "n", none, or one no spreadsheet writes
        const int style = intOf(m_scan.attribute("s"));
        const Spreadsheet::FormatKind kind = style >= 0 && style < m_styles.xfKinds.size()
            ? m_styles.xfKinds.at(style)
            : Spreadsheet::FormatKind::Plain;
        QString value;
        bool hasValue = false;
        bool formula = false;
        std::optional<QString> inlineText;
        // The usual shapes, <is>...</is> or <v>...</v> and then </c>, are taken
        // without a token each; anything else token by token.
        const bool bare = type == Type::Inline ? m_scan.takeBareStart("is") : m_scan.takeBareStart("v");
        for (T t = bare ? T::Start : m_scan.next(); !(t == T::End && is(m_scan.name(), "c"));
             t = m_scan.takeEnd() ? T::End : m_scan.next()) {
            if (t == T::Done || t == T::Failed) {
                m_budget.fail(damagedXlsx);
                return std::nullopt;
            }
            if (t != T::Start)
                continue;
            const QByteArrayView name = m_scan.name();
            if (is(name, "v")) {
                auto text = elementText();
                if (!text)
                    return std::nullopt;
                value = std::move(*text);
                hasValue = true;
            } else if (is(name, "f")) {
                formula = true;
                if (!m_scan.skipElement()) {
                    m_budget.fail(damagedXlsx);
                    return std::nullopt;
                }
            } else if (is(name, "is")) {
                const LastText &last = lastText(col);
                inlineText = richText(m_scan, m_budget, last.text, last.decoded);
                if (!inlineText)
                    return std::nullopt;
                keepLastText(col, *inlineText);
            } else if (!m_scan.skipElement()) {
                m_budget.fail(damagedXlsx);
                return std::nullopt;
            }
        }
        if (!m_budget.failure.isEmpty())
            return std::nullopt;
        Cell cell;
        if (type == Type::Inline) {
            if (inlineText) {
                cell.kind = Cell::Kind::Text;
                cell.text = std::move(*inlineText);
            }
        } else if (formula && (!hasValue || (type != Type::Str && QStringView(value).trimmed().isEmpty()))) {
            // Scripts that write formulas leave the result empty (<v></v>):
            // only a text result may be empty.
            cell.kind = Cell::Kind::Unreadable;
            cell.text = noFormulaResult;
        } else if (!hasValue) {
            // no value: an empty cell
        } else if (type == Type::Shared) {
            bool ok = false;
            const int index = intOf(value, &ok);
            if (!ok || index < 0 || index >= m_strings.size()) {
                m_budget.fail(damagedXlsx);
                return std::nullopt;
            }
            cell.kind = Cell::Kind::Text;
            cell.text = m_strings.at(index);
        } else if (type == Type::Str) {
            cell.kind = Cell::Kind::Text;
            cell.text = Spreadsheet::decodeEscapes(value);
        } else if (type == Type::Boolean) {
            cell.kind = Cell::Kind::Boolean;
            cell.number = QStringView(value).trimmed() == QLatin1String("1") ? 1 : 0;
        } else if (type == Type::Error) {
            cell.kind = Cell::Kind::Error;
            cell.text = value.trimmed();
        } else if (type == Type::Date) {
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

    Scanner &m_scan;
    Budget &m_budget;
    const QStringList &m_strings;
    const Styles &m_styles;
    bool m_date1904 = false;
    Sheet m_sheet;
    SpreadsheetRow *m_row = nullptr; // the row being read: last of m_sheet's, or m_taken
    SpreadsheetRow m_taken;          // when rows are taken as read
    int m_rows = 0;                  // rows holding values so far
    QList<LastText> m_lastText; // by column, see lastText()
    int m_rowNumber = 0;
    int m_nextCol = 0;
};

Result<Sheet> failed(const Budget &budget, const QString &otherwise = damagedXlsx)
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
    bool named = false; // the sheet taken is the one asked for by name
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
            } else if (r.name() == QLatin1String("sheet") && (sheetRel.isEmpty() || !named)) {
                const QString name = r.attributes().value(QLatin1String("name")).toString();
                named = !options.sheet.isEmpty() && name == options.sheet;
                if (!sheetRel.isEmpty() && !named)
                    continue; // the first stays unless a later one has the name
                sheetName = name;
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

    // One shared text part and one styles part, each read once: the first
    // relationship (by id) naming each. A crafted workbook may name a part
    // many times, each time asking for the whole part to be read again.
    std::optional<QString> sharedPath;
    std::optional<QString> stylesPath;
    QStringList ids = rels.keys();
    ids.sort();
    for (const QString &id : std::as_const(ids)) {
        const Relationship rel = rels.value(id);
        const bool shared = rel.target.endsWith(QLatin1String("sharedStrings.xml"), Qt::CaseInsensitive);
        const bool style = rel.target.endsWith(QLatin1String("styles.xml"), Qt::CaseInsensitive);
        std::optional<QString> &path = shared ? sharedPath : stylesPath;
        if ((!shared && !style) || path)
            continue;
        path = resolve(baseDir, rel.target);
        if (!path)
            return failed(budget);
        if (sharedPath && stylesPath)
            break;
    }
    QStringList strings;
    if (sharedPath) {
        Scanner part(pkg.part(*sharedPath), budget);
        const auto list = part.exists() ? sharedStrings(part, budget) : std::nullopt;
        if (!list)
            return failed(budget);
        strings = *list;
    }
    Styles st;
    if (stylesPath) {
        PartXml part(pkg.part(*stylesPath), budget);
        const auto parsed = part.exists() ? styles(part, budget) : std::nullopt;
        if (!parsed)
            return failed(budget);
        st = *parsed;
    }
    // Shared text counts once it is used by cells, not as it is listed.
    budget.text = 0;

    Scanner sheetXml(pkg.part(*sheetPath, true), budget);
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
