#pragma once
#include <QStringView>

// Short readings of text that screens make as they show records, by hand:
// a regular expression brings its library's code and tables into memory for
// each one a screen reads, and these are simple enough not to need one.
namespace TextScan {

// An ASCII digit, the only kind these texts carry.
constexpr bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Where the run of ASCII digits that starts at `from` ends.
qsizetype digitsEnd(QStringView text, qsizetype from);

// Whether `at` is the end of the text, or its last character and a line
// break, as `$` in a pattern reads the end.
bool endsAt(QStringView text, qsizetype at);

// A scheme and its colon at the start ("https:", "mailto:"): a letter, then
// letters, digits, '+', '.' or '-'; with `slashes`, "://" after the scheme.
bool startsWithScheme(QStringView text, bool slashes = false);

} // namespace TextScan
