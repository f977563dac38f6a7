#pragma once

#include "http/reply.h"
#include "store/account_store.h"

#include <QJsonObject>

namespace tessa::backend {

class ApiRequest;
struct Services;

// The consent part of the account record: adds `consent` when the account
// has been asked (a consent record), else leaves it out (nothing to ask).
void addConsent(Services &s, const Account &caller, QJsonObject &record);
// action=save_consent on the account-record call.
Reply saveConsent(Services &s, const ApiRequest &request, const Account &caller);

}  // namespace tessa::backend
