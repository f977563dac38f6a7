/*
 * Sends a failed load's words one of two ways: back in `errorView` for the caller to show, or told
 * at once while the rows stay.
 */
#include "list_failure.h"

#include "ui/record_session.h"

namespace ListFailure {

QString words(const Failure &failure)
{
    return words(failure.message);
}

QString words(const QString &message)
{
    return ApiErrors::forDisplay(message);
}

Outcome decide(QWidget *page, const QString &words, bool sameShown, const std::function<void(const QString &)> &say)
{
    Outcome out;
    out.words = words;
    out.keepRows = sameShown;
    if (!sameShown) {
        out.errorView = words;
        return out;
    }
    // `say` wins over the page's bar; with neither, the words are only in the returned Outcome.
    if (say)
        say(words);
    else if (page)
        RecordSession::showError(page, words);
    return out;
}

} // namespace ListFailure
