#pragma once
#include "net/api_errors.h"
#include "net/call.h"
#include "ui/bin_tabs/bin_setup.h"

#include <optional>

// The calls every bin makes, from its setup.
namespace BinCalls {

CallShape shape(const BinSetup &setup);
// A tab's list for the signed-in account.
CallInput listInput(const BinTab &tab, const QString &userId, const QString &email);
// A record's restore; none for a record without a usable id.
std::optional<CallInput> restoreInput(const BinTab &tab, const QJsonObject &record, const QString &userId,
                                      const QString &email);
// The words of a list's failures, and of a restore's.
FailureTexts listTexts();
FailureTexts restoreTexts(const BinTab &tab);

} // namespace BinCalls
