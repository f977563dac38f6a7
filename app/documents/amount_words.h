#pragma once
#include <QString>

// Amounts written out in words, the Indian way (crore, lakh, thousand,
// hundred), for every receipt, bill and invoice. One routine; each document
// passes its own wording.
namespace AmountWords {

struct Wording
{
    QString unit = QStringLiteral("Rupees");
    QString subunit = QStringLiteral("Paise");
    QString joiner = QStringLiteral(" and ");
    QString suffix;                              // " Only" on some documents
    QString zero = QStringLiteral("Zero");       // the word for no rupees
    QString minus = QStringLiteral("Minus ");    // before a negative amount
    bool unitFirst = false;                      // "Rupees Twelve and Fifty Paise"
    // Before the last two digits when words precede them ("One Hundred and
    // Five"); empty: nothing.
    QString andBeforeTens;
    bool lowerCase = false;   // the words (not the suffix) in lower case
};

// The words of a whole number: "" for 0, else "One Crore Twenty Lakh Five";
// with `andBeforeTens` ("and"), "One Lakh and Five".
QString words(quint64 n, const QString &andBeforeTens = {});

// An amount in paise: the rupees, the unit and, when there are paise, the
// joiner and the paise: 123450 gives "One Thousand Two Hundred Thirty Four
// Rupees and Fifty Paise", 0 gives "Zero Rupees", 50 gives "Zero Rupees and
// Fifty Paise". An empty unit is left out.
QString inWords(qint64 paise, const Wording &wording = {});

// The same for an amount in rupees, rounded to paise first, half away from
// zero on its written form (5.999 gives Six Rupees). A value that is no
// finite number gives "".
QString rupeesInWords(double rupees, const Wording &wording = {});

} // namespace AmountWords
