#pragma once
#include "net/api_errors.h"
#include "ui/lists/list_failure.h"

#include <QString>
#include <QWidget>

namespace FeeLoad {

// A list load that failed, as every list decides it (ListFailure): with
// nothing shown yet it gives the words for the error view (with Retry),
// never an empty list; with records shown they stay, the failure is told
// where the user looks and nothing is given back.
inline QString failed(QWidget *page, const Failure &failure, bool nothingShown)
{
    return ListFailure::decide(page, failure, !nothingShown).errorView;
}

} // namespace FeeLoad
