#pragma once

#include "http/reply.h"

namespace tessa::backend {

struct Account;
class ApiRequest;
struct Services;

// The sale calls that share a path with a dashboard card's call: the
// dashboard handler answers its own action or filter and passes the rest here.
namespace SaleCalls {
// `/institute/sales_mobile_api1`: "get_sales", "get_sale_items", "update_sale", "delete_sale".
Reply gymAction(Services &s, const ApiRequest &request, const Account &caller);
// `/institute/get_sales_records_mobile1`: the hotel's sales of a period with their totals.
Reply hotelRecords(Services &s, const ApiRequest &request, const Account &caller);
}  // namespace SaleCalls

}  // namespace tessa::backend
