/*
 * Spells amounts by splitting a number at the largest scale that fits and recursing on both
 * halves, down to a table lookup below 100. inWords() divides paise into rupees and remainder and
 * dresses the words with the caller's wording; rupeesInWords() converts to paise first and then
 * takes the same path.
 */
#include "amount_words.h"

#include "core/formats.h"

#include <QStringList>
#include <cmath>

namespace AmountWords {

namespace {
const char *const kOnes[] = {"",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
                             "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
                             "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
const char *const kTens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// Scales from the largest down; each takes the words of what stands above it.
struct Scale
{
    quint64 size;
    const char *name;
};
// The order matters: words() takes the first scale that fits.
constexpr Scale kScales[] = {{10000000, "Crore"}, {100000, "Lakh"}, {1000, "Thousand"}, {100, "Hundred"}};

// Needs n below 100, as it indexes the tables directly; 0 gives an empty string.
QString below100(quint64 n)
{
    if (n < 20)
        return QString::fromLatin1(kOnes[n]);
    QString out = QString::fromLatin1(kTens[n / 10]);
    if (n % 10)
        out += QLatin1Char(' ') + QString::fromLatin1(kOnes[n % 10]);
    return out;
}
} // namespace

QString words(quint64 n, const QString &andBeforeTens)
{
    for (const Scale &scale : kScales) {
        if (n >= scale.size) {
            // Crores repeat the whole scale: 150 crore is "One Hundred Fifty Crore".
            QStringList parts{words(n / scale.size, andBeforeTens), QString::fromLatin1(scale.name)};
            const quint64 left = n % scale.size;
            // Applies once fewer than 100 remain: 100005 leaves 5 and gets the word here, while
            // 100105 leaves 105 and gets it a level deeper, after "Hundred".
            if (left > 0 && left < 100 && !andBeforeTens.isEmpty())
                parts << andBeforeTens;
            if (const QString rest = words(left, andBeforeTens); !rest.isEmpty())
                parts << rest;
            return parts.join(QLatin1Char(' '));
        }
    }
    return below100(n);
}

QString inWords(qint64 paise, const Wording &wording)
{
    const bool negative = paise < 0;
    // Adding 1 before negating keeps the lowest qint64 from overflowing: -5 becomes 4, then 5.
    const quint64 magnitude = negative ? quint64(-(paise + 1)) + 1 : quint64(paise);
    const quint64 rupees = magnitude / 100;
    const quint64 rest = magnitude % 100;
    // words(0) is empty, so zero rupees needs its own word.
    const QString whole = rupees ? words(rupees, wording.andBeforeTens) : wording.zero;
    QString out = wording.unit.isEmpty() ? whole
                  : wording.unitFirst    ? wording.unit + QLatin1Char(' ') + whole
                                         : whole + QLatin1Char(' ') + wording.unit;
    if (rest)
        out += wording.joiner + words(rest) + QLatin1Char(' ') + wording.subunit;
    if (negative)
        out.prepend(wording.minus);
    // Lowers the unit, joiner and minus word as well; the suffix is added afterwards and keeps its
    // case.
    if (wording.lowerCase)
        out = out.toLower();
    return out + wording.suffix;
}

QString rupeesInWords(double rupees, const Wording &wording)
{
    if (!std::isfinite(rupees))
        return {};
    return inWords(Formats::toPaise(rupees), wording);
}

} // namespace AmountWords
