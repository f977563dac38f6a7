#include "net/answer_stream.h"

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
        m_number = c == '-' ? Sign : c == '0' ? Zero : c == '.' ? Fraction : Whole;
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

void AnswerStream::startMember(const Frame &record)
{
    const QList<QByteArray> &summed = m_summed[size_t(record.totalled - m_kept)];
    const QByteArray key = record.key.contains('\\') ? JsonText::unquote('"' + record.key + '"').toUtf8() : record.key;
    qsizetype at = 0;
    while (at < summed.size() && !(summed[at].size() == key.size() && std::memcmp(summed[at].constData(), key.constData(), size_t(key.size())) == 0))
        ++at;
    if (at == summed.size())
        return;
    m_member = int(at);
    m_skipping = false;
    m_element.truncate(0);
}

void AnswerStream::endRecord()
{
    const Frame &list = m_stack.back();
    ListTotals &totals = m_totals[size_t(list.list - m_kept)];
    if (!m_elementIsObject) {
        ++totals.skipped;
        return;
    }
    ++totals.records;
    const qsizetype summed = m_summed[size_t(list.list - m_kept)].size();
    // Added member by member, as a reader of the records would add them.
    double sum = totals.sum;
    for (qsizetype i = 0; i < summed; ++i) {
        const std::optional<double> v = m_memberCame[size_t(i)] ? JsonText::number(JsonText::decode(m_memberTexts[i])) : std::nullopt;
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
        if (u >= 0xC2 && u <= 0xDF) {
            m_utf8More = 1;
        } else if (u >= 0xE0 && u <= 0xEF) {
            m_utf8More = 2;
            if (u == 0xE0)
                m_utf8Low = 0xA0;
            else if (u == 0xED)
                m_utf8High = 0x9F;
        } else if (u >= 0xF0 && u <= 0xF4) {
            m_utf8More = 3;
            if (u == 0xF0)
                m_utf8Low = 0x90;
            else if (u == 0xF4)
                m_utf8High = 0x8F;
        } else {
            return fail(QStringLiteral("text that is no UTF-8"));
        }
    }
    put(c);
    return true;
}

bool AnswerStream::numberByte(char c, bool &taken)
{
    taken = true;
    switch (m_number) {
    case Sign:
        if (c == '0')
            m_number = Zero;
        else if (isDigit(c))
            m_number = Whole;
        else if (c == '.')
            m_number = Fraction;
        else if (c == 'e' || c == 'E')
            m_number = E;
        else
            taken = false;
        break;
    case Zero:
    case Whole:
        if (m_number == Whole && isDigit(c))
            break;
        if (c == '.')
            m_number = Fraction;
        else if (c == 'e' || c == 'E')
            m_number = E;
        else
            taken = false;
        break;
    case Fraction:
        if (isDigit(c))
            break;
        if (c == 'e' || c == 'E')
            m_number = E;
        else
            taken = false;
        break;
    case E:
        if (c == '+' || c == '-' || isDigit(c))
            m_number = Exponent;
        else
            taken = false;
        break;
    case Exponent:
        if (!isDigit(c))
            taken = false;
        break;
    }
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
