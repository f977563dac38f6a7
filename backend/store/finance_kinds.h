#pragma once

#include <QString>

namespace tessa::backend::FinanceKinds {

// The record kinds the month overview adds up. Every one carries `amount`
// (rupees, a JSON number or decimal text) and `date` ("yyyy-MM-dd").
// Income:
inline const QString feeReceipt = QStringLiteral("fee_receipt");   // fees and other receipts
inline const QString sale = QStringLiteral("sale");                // counter sales
inline const QString hotelBill = QStringLiteral("hotel_bill");     // hotel guest bills, as the bill form saves them
inline const QString invoice = QStringLiteral("invoice");          // institute invoices
// Expenses:
inline const QString expense = QStringLiteral("expense");
inline const QString salaryPayment = QStringLiteral("salary_payment");

}  // namespace tessa::backend::FinanceKinds
