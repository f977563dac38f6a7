#include "net/answer_stream.h"

#include <algorithm>
#include <cstring>

namespace {

// Deeper than any answer nests; a text that nests deeper is refused
// rather than followed down.
constexpr size_t kMostDepth = 512;

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The states of a number, read as Qt's reader reads one: a sign, then a
// lone 0 or any digits, then a point and any digits, then an exponent with
// its sign and any digits; what it read must then make a number (".5" and
// "1." do, "-" and "1e" do not).
enum Number : quint8 { Sign, Zero, Whole, Fraction, E, Exponent };

// The state after a number's first byte ('-', '.' or a digit).
quint8 firstOfNumber(char c) { return c == '-' ? Sign : c == '0' ? Zero : c == '.' ? Fraction : Whole; }

// Whether `c` goes on the number in `state` (moved on by it).
bool numberTakes(quint8 &state, char c)
{
    switch (state) {
    case Sign:
        if (isDigit(c)) {
            state = c == '0' ? Zero : Whole;
            return true;
        }
        [[fallthrough]];
    case Zero:
    case Whole:
        if (state == Whole && isDigit(c))
            return true;
        if (c == '.')
            state = Fraction;
        else if (c == 'e' || c == 'E')
            state = E;
        else
            return false;
        return true;
    case Fraction:
        if (isDigit(c))
            return true;
        if (c != 'e' && c != 'E')
            return false;
        state = E;
        return true;
    case E:
        if (c != '+' && c != '-' && !isDigit(c))
            return false;
        state = Exponent;
        return true;
    case Exponent: return isDigit(c);
    }
    return false;
}

// Of a character's lead byte past ASCII, how many bytes follow it (-1: it
// leads none), and the range the next one must fall in.
int utf8After(unsigned char lead, quint8 &low, quint8 &high)
{
    low = 0x80;
    high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
        return 2;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
        return 3;
    }
    return -1;
}

// A list's entry that ends within the bytes at hand is checked at once, by
// the functions below, rather than a byte at a time: each gives where its
// value ends, or nullptr where the value runs past the bytes, goes deeper
// than they follow or is refused. The entry is then read byte by byte,
// which says why it is refused. What they take is what the byte-by-byte
// reading takes.
constexpr int kWholeDepth = 64;

const char *blanksFrom(const char *p, const char *end, bool &blanks)
{
    while (p < end && isBlank(*p)) {
        ++p;
        blanks = true;
    }
    return p;
}

// From after a string's opening quote to after its closing one.
const char *wholeString(const char *p, const char *end)
{
    while (p < end) {
        // Eight bytes at a time while none is a quote, a backslash or past ASCII.
        constexpr quint64 kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
        const auto hasZero = [](quint64 v) { return (v - kOnes) & ~v & kHighs; };
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            if ((hasZero(w ^ (kOnes * '"')) | hasZero(w ^ (kOnes * '\\')) | (w & kHighs)) != 0)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const auto u = static_cast<unsigned char>(*p);
        if (u == '"')
            return p + 1;
        if (u == '\\') {
            if (++p == end)
                return nullptr;
            if (*p == 'u') {
                if (end - p < 5 || !isHex(p[1]) || !isHex(p[2]) || !isHex(p[3]) || !isHex(p[4]))
                    return nullptr;
                p += 5;
            } else if (static_cast<unsigned char>(*p) < 0x80) {
                ++p;
            } else {
                return nullptr;
            }
            continue;
        }
        if (u < 0x80) {
            ++p;
            continue;
        }
        quint8 low = 0, high = 0;
        const int more = utf8After(u, low, high);
        if (more < 0 || end - p <= more)
            return nullptr;
        for (int i = 1; i <= more; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            if (c < low || c > high)
                return nullptr;
            low = 0x80;
            high = 0xBF;
        }
        p += more + 1;
    }
    return nullptr;
}

// A number through the states AnswerStream::numberByte follows, and then
// checked as numberEnds checks it; it must end before `end`.
const char *wholeNumber(const char *p, const char *end)
{
    const char *start = p;
    quint8 state = firstOfNumber(*p);
    bool digitsOnly = *p != '.';
    for (++p; p < end && numberTakes(state, *p); ++p)
        digitsOnly = digitsOnly && isDigit(*p);
    if (p == end)
        return nullptr;
    // A few digits make a number; anything else is asked of the same conversion.
    if (digitsOnly && state != Sign && p - start <= 16)
        return p;
    bool ok = false;
    QByteArray::fromRawData(start, p - start).toDouble(&ok);
    return ok ? p : nullptr;
}

const char *wholeWord(const char *p, const char *end, const char *word)
{
    for (; *word; ++word, ++p)
        if (p == end || *p != *word)
            return nullptr;
    return p;
}

const char *wholeValue(const char *p, const char *end, int depth, bool &blanks);

// An amount as plain as most are ("1200.50", 350, "-3"): at most fifteen
// digits, so that the digits over a power of ten is the nearest double, as
// a full conversion gives it. Anything else is none here and read fully.
std::optional<double> plainAmount(QByteArrayView text)
{
    const char *p = text.data();
    const char *end = p + text.size();
    if (p < end && *p == '"') {
        if (end - p < 2 || end[-1] != '"')
            return std::nullopt;
        ++p;
        --end;
    }
    const bool negative = p < end && *p == '-';
    p += negative;
    qint64 digits = 0;
    int count = 0, fraction = -1;
    for (; p < end; ++p) {
        if (isDigit(*p)) {
            digits = digits * 10 + (*p - '0');
            ++count;
            fraction += fraction >= 0;
        } else if (*p == '.' && fraction < 0 && count > 0) {
            fraction = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0 || count > 15 || fraction == 0)
        return std::nullopt;
    static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double v = double(digits) / kTens[std::max(fraction, 0)];
    return negative ? -v : v;
}

const char *wholeContainer(const char *p, const char *end, int depth, bool &blanks)
{
    if (depth <= 0)
        return nullptr;
    const bool object = *p == '{';
    const char closing = object ? '}' : ']';
    p = blanksFrom(p + 1, end, blanks);
    if (p == end)
        return nullptr;
    if (*p == closing)
        return p + 1;
    while (true) {
        if (object) {
            if (*p != '"' || !(p = wholeString(p + 1, end)))
                return nullptr;
            p = blanksFrom(p, end, blanks);
            if (p == end || *p != ':')
                return nullptr;
            p = blanksFrom(p + 1, end, blanks);
            if (p == end)
                return nullptr;
        }
        if (!(p = wholeValue(p, end, depth - 1, blanks)))
            return nullptr;
        p = blanksFrom(p, end, blanks);
        if (p == end)
            return nullptr;
        if (*p == closing)
            return p + 1;
        if (*p != ',')
            return nullptr;
        p = blanksFrom(p + 1, end, blanks);
        if (p == end)
            return nullptr;
    }
}

const char *wholeValue(const char *p, const char *end, int depth, bool &blanks)
{
    switch (*p) {
    case '"': return wholeString(p + 1, end);
    case '{':
    case '[': return wholeContainer(p, end, depth, blanks);
    case 't': return wholeWord(p, end, "true");
    case 'f': return wholeWord(p, end, "false");
    case 'n': return wholeWord(p, end, "null");
    default: break;
    }
    return *p == '-' || *p == '.' || isDigit(*p) ? wholeNumber(p, end) : nullptr;
}

} // namespace

AnswerStream::AnswerStream(QStringList lists, const QHash<QString, QStringList> &totals) : m_pathNames(std::move(lists))
{
    m_kept = m_pathNames.size();
    QStringList totalled = totals.keys();
    totalled.sort();
    qsizetype most = 0;
    for (const QString &path : std::as_const(totalled)) {
        m_pathNames.append(path);
        QList<QByteArray> keys;
        for (const QString &key : totals.value(path))
            keys.append(key.toUtf8());
        most = qMax(most, keys.size());
        m_summed.push_back(std::move(keys));
    }
    // A path is one bit of a container's paths.
    Q_ASSERT(m_pathNames.size() <= 32);
    for (const QString &path : std::as_const(m_pathNames))
        m_paths.append(path.isEmpty() ? QStringList() : path.split(QLatin1Char('.')));
    m_lists.resize(size_t(m_paths.size()));
    m_had.resize(size_t(m_paths.size()), false);
    m_totals.resize(size_t(m_paths.size() - m_kept));
    m_memberTexts.resize(most);
    m_memberCame.resize(size_t(most), false);
}

QHash<QString, ListTotals> AnswerStream::totals() const
{
    QHash<QString, ListTotals> out;
    for (qsizetype i = m_kept; i < m_pathNames.size(); ++i)
        if (m_had[size_t(i)])
            out.insert(m_pathNames[i], m_totals[size_t(i - m_kept)]);
    return out;
}

bool AnswerStream::hasList(const QString &path) const
{
    const qsizetype i = m_pathNames.indexOf(path);
    return i >= 0 && m_had[size_t(i)];
}

RecordList AnswerStream::list(const QString &path) const
{
    const qsizetype i = m_pathNames.indexOf(path);
    return i >= 0 ? m_lists[size_t(i)] : RecordList();
}

QHash<QString, RecordList> AnswerStream::takeLists()
{
    QHash<QString, RecordList> out;
    for (qsizetype i = 0; i < m_kept; ++i)
        if (m_had[size_t(i)])
            out.insert(m_pathNames[i], std::exchange(m_lists[size_t(i)], RecordList()));
    return out;
}

bool AnswerStream::fail(const QString &why)
{
    if (!m_failed) {
        m_failed = true;
        m_error = QStringLiteral("%1 at byte %2").arg(why).arg(m_offset);
    }
    return false;
}

bool AnswerStream::feed(QByteArrayView bytes)
{
    if (m_failed)
        return false;
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end) {
        // Between the entries of a list: each one that ends within these bytes is read whole.
        if (m_token == Token::None && !m_stack.empty() && m_stack.back().list >= 0) {
            Frame &list = m_stack.back();
            if (list.state == Frame::Comma && *p == ',') {
                list.state = Frame::Value;
                ++p;
                ++m_offset;
                continue;
            }
            if ((list.state == Frame::Start || list.state == Frame::Value) && *p != ']' && !isBlank(*p)) {
                if (const char *after = wholeEntry(p, end)) {
                    list.state = Frame::Comma;
                    m_offset += after - p;
                    p = after;
                    continue;
                }
            }
        }
        // A string's plain run is taken whole.
        if (m_token == Token::String && m_escape == 0 && m_utf8More == 0) {
            const char *run = p;
            while (p < end) {
                const auto u = static_cast<unsigned char>(*p);
                if (u == '"' || u == '\\' || u >= 0x80)
                    break;
                ++p;
            }
            if (p > run) {
                if (!m_skipping)
                    out().append(run, p - run);
                if (m_keepKey)
                    m_stack.back().key.append(run, p - run);
                m_offset += p - run;
                if (p == end)
                    break;
            }
        }
        if (!byte(*p))
            return false;
        ++p;
        ++m_offset;
    }
    return true;
}

bool AnswerStream::finish()
{
    if (m_failed)
        return false;
    if (m_token == Token::Number) {
        if (!numberEnds())
            return false;
        m_token = Token::None;
        if (!endValue())
            return false;
    }
    if (!m_done)
        return fail(m_offset == 0 ? QStringLiteral("no text") : QStringLiteral("the text ended early"));
    return true;
}

bool AnswerStream::byte(char c)
{
    switch (m_token) {
    case Token::String: return stringByte(c);
    case Token::Literal:
        if (c != m_literal[m_literalAt])
            return fail(QStringLiteral("an unknown word"));
        put(c);
        if (m_literal[++m_literalAt] == '\0') {
            m_token = Token::None;
            return endValue();
        }
        return true;
    case Token::Number: {
        bool taken = false;
        if (!numberByte(c, taken))
            return false;
        if (taken)
            return true;
        m_token = Token::None;
        if (!endValue())
            return false;
        break; // the byte after the number is read as any other
    }
    case Token::None: break;
    }
    if (isBlank(c))
        return true;
    if (m_done)
        return fail(QStringLiteral("more text after the answer"));
    if (m_stack.empty())
        return startValue(c);
    Frame &top = m_stack.back();
    const char closing = top.object ? '}' : ']';
    switch (top.state) {
    case Frame::Start:
        if (c == closing)
            return close(c);
        if (!top.object)
            return startValue(c);
        [[fallthrough]];
    case Frame::Key:
        if (c != '"')
            return fail(QStringLiteral("a key expected"));
        m_token = Token::String;
        m_stringIsKey = true;
        m_keepKey = top.level >= 0 || top.totalled >= 0;
        // Emptied, its room kept: a key of every record is read into it.
        top.key.truncate(0);
        put(c);
        return true;
    case Frame::Colon:
        if (c != ':')
            return fail(QStringLiteral("':' expected"));
        put(c);
        top.state = Frame::Value;
        return true;
    case Frame::Value: return startValue(c);
    case Frame::Comma:
        if (c == closing)
            return close(c);
        if (c != ',')
            return fail(top.object ? QStringLiteral("',' or '}' expected") : QStringLiteral("',' or ']' expected"));
        // Between a list's records: the records leave, their commas with them.
        if (top.list < 0)
            put(c);
        top.state = top.object ? Frame::Key : Frame::Value;
        return true;
    }
    return fail(QStringLiteral("a value expected"));
}

bool AnswerStream::close(char c)
{
    put(c);
    m_stack.pop_back();
    return endValue();
}

bool AnswerStream::startValue(char c)
{
    Frame *parent = m_stack.empty() ? nullptr : &m_stack.back();
    bool totalledRecord = false;
    if (parent && parent->list >= 0) {
        m_inElement = true;
        m_elementIsObject = c == '{';
        // A totalled list's records are read, not kept.
        m_skipping = !m_elementIsObject || parent->list >= m_kept;
        m_listFrame = m_stack.size() - 1;
        m_element.truncate(0);
        totalledRecord = m_elementIsObject && parent->list >= m_kept && !m_summed[size_t(parent->list - m_kept)].isEmpty();
    } else if (parent && parent->totalled >= 0) {
        startMember(*parent);
    }
    if (c == '{' || c == '[') {
        if (m_stack.size() >= kMostDepth)
            return fail(QStringLiteral("nested too deep"));
        Frame frame;
        frame.object = c == '{';
        if (totalledRecord) {
            frame.totalled = parent->list;
            std::fill(m_memberCame.begin(), m_memberCame.end(), false);
        }
        // Where the new container sits on the lists' paths: the paths whose
        // keys so far are those down to it.
        quint32 matched = 0;
        int level = -1;
        if (!parent) {
            level = 0;
            matched = m_paths.size() >= 32 ? ~0u : (1u << m_paths.size()) - 1;
        } else if (parent->object && parent->level >= 0) {
            level = parent->level + 1;
            const QString key = JsonText::unquote('"' + parent->key + '"');
            for (qsizetype i = 0; i < m_paths.size(); ++i)
                if ((parent->paths & (1u << i)) && m_paths[i].value(level - 1) == key)
                    matched |= 1u << i;
        }
        for (qsizetype i = 0; i < m_paths.size() && matched; ++i) {
            if (!(matched & (1u << i)))
                continue;
            if (frame.object && m_paths[i].size() > level) {
                frame.level = level;
                frame.paths |= 1u << i;
            } else if (!frame.object && m_paths[i].size() == level && frame.list < 0) {
                frame.list = int(i);
                m_had[size_t(i)] = true;
            }
        }
        m_stack.push_back(std::move(frame));
        put(c);
        return true;
    }
    if (c == '"') {
        m_token = Token::String;
        m_stringIsKey = false;
        m_keepKey = false;
        put(c);
        return true;
    }
    if (c == '-' || c == '.' || isDigit(c)) {
        m_token = Token::Number;
        m_number = firstOfNumber(c);
        m_numberText.truncate(0);
        m_numberText.append(c);
        put(c);
        return true;
    }
    static const char *const words[] = {"true", "false", "null"};
    for (const char *word : words) {
        if (c == word[0]) {
            m_token = Token::Literal;
            m_literal = word;
            m_literalAt = 1;
            put(c);
            return true;
        }
    }
    return fail(QStringLiteral("a value expected"));
}

bool AnswerStream::endValue()
{
    if (m_stack.empty()) {
        m_done = true;
        return true;
    }
    Frame &top = m_stack.back();
    top.state = Frame::Comma;
    if (m_member >= 0 && top.totalled >= 0) {
        // A summed member's value has ended: kept until its record ends (a
        // later one of the same name takes its place, as a parse keeps).
        m_memberTexts[m_member].truncate(0);
        m_memberTexts[m_member].append(m_element.constData(), m_element.size());
        m_memberCame[size_t(m_member)] = true;
        m_member = -1;
        m_skipping = true;
        return true;
    }
    if (m_inElement && m_stack.size() - 1 == m_listFrame) {
        if (top.list >= m_kept)
            endRecord();
        else if (m_elementIsObject)
            m_lists[size_t(top.list)].appendText(m_element);
        else
            m_lists[size_t(top.list)].addSkipped(1);
        m_inElement = false;
        m_skipping = false;
        m_element.truncate(0);
    }
    return true;
}

namespace {

// Which of `summed` a record's key is (its text between the quotes, as it
// came), or -1.
int summedAt(const QList<QByteArray> &summed, QByteArrayView key)
{
    QByteArray read;
    if (key.contains('\\')) {
        read = JsonText::unquote(QByteArray('"' + key.toByteArray() + '"')).toUtf8();
        key = read;
    }
    for (qsizetype at = 0; at < summed.size(); ++at)
        if (summed[at].size() == key.size() && std::memcmp(summed[at].constData(), key.data(), size_t(key.size())) == 0)
            return int(at);
    return -1;
}

} // namespace

void AnswerStream::startMember(const Frame &record)
{
    const int at = summedAt(m_summed[size_t(record.totalled - m_kept)], record.key);
    if (at < 0)
        return;
    m_member = at;
    m_skipping = false;
    m_element.truncate(0);
}

const char *AnswerStream::wholeEntry(const char *p, const char *end)
{
    const int list = m_stack.back().list;
    const int depth = int(std::min<size_t>(kMostDepth - m_stack.size(), size_t(kWholeDepth)));
    const bool object = *p == '{';
    bool blanks = false;
    if (list < m_kept) {
        // Kept as its text; one with blanks between its parts is left to the reading that leaves them out.
        const char *after = wholeValue(p, end, depth, blanks);
        if (!after || (object && blanks))
            return nullptr;
        if (object)
            m_lists[size_t(list)].appendText(QByteArrayView(p, after - p));
        else
            m_lists[size_t(list)].addSkipped(1);
        return after;
    }
    const QList<QByteArray> &summed = m_summed[size_t(list - m_kept)];
    if (!object || summed.isEmpty()) {
        const char *after = wholeValue(p, end, depth, blanks);
        if (after)
            countRecord(list, object);
        return after;
    }
    // A record whose members are summed: their values' texts kept until it ends.
    if (depth <= 0)
        return nullptr;
    std::fill(m_memberCame.begin(), m_memberCame.end(), false);
    const char *q = blanksFrom(p + 1, end, blanks);
    if (q == end)
        return nullptr;
    if (*q != '}') {
        while (true) {
            const char *key = q + 1;
            if (*q != '"' || !(q = wholeString(key, end)))
                return nullptr;
            const QByteArrayView keyText(key, q - 1 - key);
            q = blanksFrom(q, end, blanks);
            if (q == end || *q != ':')
                return nullptr;
            q = blanksFrom(q + 1, end, blanks);
            if (q == end)
                return nullptr;
            const char *value = q;
            bool valueBlanks = false;
            if (!(q = wholeValue(q, end, depth - 1, valueBlanks)))
                return nullptr;
            const int at = summedAt(summed, keyText);
            if (at >= 0) {
                // Its text as the reading byte by byte keeps it: a container's without its blanks.
                if (valueBlanks)
                    return nullptr;
                m_memberTexts[at].truncate(0);
                m_memberTexts[at].append(value, q - value);
                m_memberCame[size_t(at)] = true;
            }
            q = blanksFrom(q, end, blanks);
            if (q == end)
                return nullptr;
            if (*q == '}')
                break;
            if (*q != ',')
                return nullptr;
            q = blanksFrom(q + 1, end, blanks);
            if (q == end)
                return nullptr;
        }
    }
    countRecord(list, true);
    return q + 1;
}

void AnswerStream::endRecord()
{
    countRecord(m_stack.back().list, m_elementIsObject);
}

void AnswerStream::countRecord(int list, bool object)
{
    ListTotals &totals = m_totals[size_t(list - m_kept)];
    if (!object) {
        ++totals.skipped;
        return;
    }
    ++totals.records;
    const qsizetype summed = m_summed[size_t(list - m_kept)].size();
    // Added member by member, as a reader of the records would add them.
    double sum = totals.sum;
    for (qsizetype i = 0; i < summed; ++i) {
        std::optional<double> v;
        if (m_memberCame[size_t(i)]) {
            v = plainAmount(m_memberTexts[i]);
            if (!v)
                v = JsonText::number(JsonText::decode(m_memberTexts[i]));
        }
        if (!v) {
            ++totals.unreadable;
            return;
        }
        sum += *v;
    }
    totals.sum = sum;
}

bool AnswerStream::stringByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (m_keepKey && !(u == '"' && m_escape == 0))
        m_stack.back().key.append(c);
    if (m_escape == 1) {
        // Any other escaped character stands for itself, as Qt's reader takes it.
        if (c == 'u')
            m_escape = 2;
        else if (u < 0x80)
            m_escape = 0;
        else
            return fail(QStringLiteral("an escape of no character"));
        put(c);
        return true;
    }
    if (m_escape >= 2) {
        if (!isHex(c))
            return fail(QStringLiteral("an escape without its four digits"));
        m_escape = m_escape == 5 ? 0 : m_escape + 1;
        put(c);
        return true;
    }
    if (m_utf8More > 0) {
        if (u < m_utf8Low || u > m_utf8High)
            return fail(QStringLiteral("text that is no UTF-8"));
        --m_utf8More;
        m_utf8Low = 0x80;
        m_utf8High = 0xBF;
        put(c);
        return true;
    }
    if (c == '"') {
        put(c);
        m_token = Token::None;
        if (m_stringIsKey) {
            m_stack.back().state = Frame::Colon;
            m_keepKey = false;
            return true;
        }
        return endValue();
    }
    if (c == '\\') {
        m_escape = 1;
        put(c);
        return true;
    }
    if (u >= 0x80) {
        // The lead byte of a sequence, and the range its next byte must fall in.
        const int more = utf8After(u, m_utf8Low, m_utf8High);
        if (more < 0)
            return fail(QStringLiteral("text that is no UTF-8"));
        m_utf8More = quint8(more);
    }
    put(c);
    return true;
}

bool AnswerStream::numberByte(char c, bool &taken)
{
    taken = numberTakes(m_number, c);
    if (taken) {
        put(c);
        m_numberText.append(c);
        return true;
    }
    return numberEnds();
}

bool AnswerStream::numberEnds()
{
    bool ok = false;
    m_numberText.toDouble(&ok);
    if (!ok)
        return fail(QStringLiteral("a malformed number"));
    return true;
}
