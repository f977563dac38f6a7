/*
 * Scans text by index without allocating; the scheme test and digitsEnd() share isDigit().
 */
#include "text_scan.h"

qsizetype TextScan::digitsEnd(QStringView text, qsizetype from)
{
    // A start outside the text is clamped, so the result is a valid position or the text's length.
    qsizetype at = qBound<qsizetype>(0, from, text.size());
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

bool TextScan::endsAt(QStringView text, qsizetype at)
{
    return at == text.size() || (at == text.size() - 1 && text[at] == u'\n');
}

bool TextScan::startsWithScheme(QStringView text, bool slashes)
{
    const auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (text.isEmpty() || !letter(text[0]))
        return false;
    qsizetype at = 1;
    while (at < text.size() && (letter(text[at]) || isDigit(text[at]) || text[at] == u'+' || text[at] == u'.' || text[at] == u'-'))
        ++at;
    // If the scheme runs to the end, the remainder is empty and the answer is false.
    return text.mid(at).startsWith(slashes ? QStringView(u"://") : QStringView(u":"));
}
