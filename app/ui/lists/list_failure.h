#pragma once
#include "net/api_errors.h"

#include <QString>
#include <functional>

class QWidget;

// What every list does with a load that failed, decided here once: rows of
// the same selection that are shown stay, with their count, and the failure
// is told where the person looks; with none of that selection shown (a
// first load, another period, day, tab or search), the rows and every count
// drawn from them go and the error view says why, with Retry. Never an old
// count over an error view, never the previous selection's rows or count.
namespace ListFailure {

struct Outcome
{
    bool keepRows = false;
    QString errorView; // the error view's words when the rows go; empty when they stay
    QString words;     // the failure in the words shown, either way
};

// The failure's words as a person reads them.
QString words(const Failure &failure);
QString words(const QString &message);

// `sameShown`: rows of the selection that failed are on show. With rows
// kept, `say` tells the words (empty: the page's message bar).
Outcome decide(QWidget *page, const QString &words, bool sameShown,
               const std::function<void(const QString &)> &say = {});
inline Outcome decide(QWidget *page, const Failure &failure, bool sameShown,
                      const std::function<void(const QString &)> &say = {})
{
    return decide(page, words(failure), sameShown, say);
}

} // namespace ListFailure
