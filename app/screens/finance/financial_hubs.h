#pragma once
#include "ui/records/record_hub.h"

#include <QList>

// The "Financial Data" hubs of the gym, the hotel and the library: section
// hubs whose cards open the kind's profit and loss page, fee or bill
// records, expenses and (gym) sales by name. The catalogue's page-security
// gate stands before every guarded page they open.
namespace FinancialHubs {

RecordHubSetup gym();
RecordHubSetup hotel();
RecordHubSetup library();
QList<RecordHubSetup> all();

} // namespace FinancialHubs
