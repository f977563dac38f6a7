#pragma once
#include "net/api_errors.h"
#include "ui/records/record_session.h"

#include <QString>
#include <QWidget>

namespace FeeLoad {

// A list load that failed. With nothing shown yet it gives the words for
// the error view (with Retry), never an empty list; with records shown they
// stay, the failure is told where the user looks and nothing is given back.
inline QString failed(QWidget *page, const Failure &failure, bool nothingShown)
{
    const QString message = ApiErrors::forDisplay(failure.message);
    if (nothingShown)
        return message;
    RecordSession::showError(page, message);
    return {};
}

} // namespace FeeLoad
