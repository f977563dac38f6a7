/*
 * Builds a small set of income and expense rows for the current month for each demo account,
 * chosen by the start of its e-mail address, and inserts them unless one of them is already there.
 * Each row travels with the shape that tells its record kind. The rows are built first, since the
 * check for an earlier run compares against them; pictures are stored and named only afterwards. A
 * failed insert ends the whole run, while a missing account is just passed over.
 */
#include "demo/demo_finance.h"

#include "demo/demo_seeds.h"
#include "demo/demo_fees.h"
#include "demo/demo_invoices.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "store/account_store.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>

#include <algorithm>

namespace tessa::backend {

namespace {

// A row still to be inserted. The shape is borrowed, not owned, and its address also serves to
// recognise receipts later, so it must come from the RecordShapes functions and not from a copy.
struct MonthRow {
    const RecordShape *shape;
    QJsonObject data;
};

// The month's receipts, sales, invoices, expenses and the manager's salary
// for last month. `day(n)`: the nth of the month, capped at today.
QList<MonthRow> monthRowsFor(const QString &email, const RecordStore &records, const Account &owner, const QDate &today)
{
    namespace Shapes = RecordShapes;
    // On the 3rd, day(5) gives the 3rd, so no row is dated in the future. On the 1st all rows fall
    // on that day.
    const auto day = [&today](int n) { return QDate(today.year(), today.month(), std::min(n, today.day())); };
    // A receipt as the kind's receipt form saves it, so its receipt list
    // shows it beside the figures it makes.
    const auto receipt = [&](const char *payer, const char *title, double amount, int n) {
        // The amount is kept twice, as a number in "amount" and as text with two decimals in the
        // total and paid fields: 18000 becomes "18000.00". The receipt is fully paid, hence the
        // fixed balance.
        const QString date = day(n).toString(Qt::ISODate);
        const QString money = QString::number(amount, 'f', 2);
        QJsonObject r{{"title", QString::fromUtf8(title)}, {"amount", amount}, {"date", date}, {"receipt_date", date},
                      {"total_amount", money}, {"amount_paid", money}, {"remaining_balance", "0.00"},
                      {"payment_method", "online"}, {"template", "1"}, {"gst_included", "No"},
                      {"gst_percentage", "0.0"}, {"gst_amount", "0.0"}, {"contact", "9820012345"}};
        // The fields above are common to all receipts; from here they follow the account's kind.
        // The names set here must agree with the keys receiptPicture draws, or the picture shows a
        // label without a value.
        if (email.startsWith(QStringLiteral("institute@"))) {
            for (const auto &[key, value] : {std::pair{"student_name", payer}, {"parent_name", payer}, {"course_name", title},
                                             {"fee_type", "Monthly Fee"}, {"fee_category", "Regular Fee"},
                                             {"collected_by", "Front desk"}})
                r.insert(QLatin1String(key), QString::fromUtf8(value));
        } else {
            // Shared by library and gym receipts; the inner branch then adds what differs.
            r.insert("member_name", QString::fromUtf8(payer));
            r.insert("received_by", QStringLiteral("Front desk"));
            // Cuts the two month digits out of the ISO date: "2024-05-01" gives "05".
            r.insert("month", date.mid(5, 2));
            if (email.startsWith(QStringLiteral("library@"))) {
                // Renames the field: take() removes "contact" and returns its value, so a library
                // receipt holds the number only as "phone".
                r.insert("phone", r.take("contact"));
                r.insert("table_number", QString());
                r.insert("purpose", QStringLiteral("monthly_fees"));
            } else {
                r.insert("membership_type", QStringLiteral("onemonth"));
                r.insert("trainer", QStringLiteral("Ravi"));
                r.insert("time", QStringLiteral("07:00"));
            }
        }
        return MonthRow{&Shapes::feeReceipt(), r};
    };
    const auto sale = [&](const char *what, double total, int n) {
        return MonthRow{&Shapes::sale(), DemoRows::sale(day(n), QStringLiteral("Walk-in customer"), QString(), total,
                                                       QStringLiteral("cash"), QString::fromUtf8(what))};
    };
    const auto expense = [&](const char *type, const char *payee, double total, int n) {
        return MonthRow{&Shapes::expense(), DemoRows::expense(day(n), QString::fromUtf8(type), QString::fromUtf8(payee),
                                                             total, QStringLiteral("Online"))};
    };
    QList<MonthRow> rows;
    // The last branch has no test of its own, so any address without one of the three prefixes
    // gets the library's rows. A new kind of demo account needs its own branch here, in the
    // receipt builder and in receiptPicture.
    if (email.startsWith(QStringLiteral("gym@")))
        rows = {receipt("Corporate Wellness Batch", "Monthly membership", 18000, 1),
                receipt("Sunrise Runners Club", "Quarterly membership", 15000, 3),
                sale("Protein shakes", 4200.5, 5), expense("electricity", "State Electricity Board", 6800, 2),
                expense("repair", "FitServe Equipment", 3500, 6)};
    else if (email.startsWith(QStringLiteral("hotel@")))
        // Bills come from the hotel's own demo bills, which the archive shows too.
        rows = {sale("Restaurant", 5600, 5), expense("other", "Sparkle Laundry", 2100, 3),
                expense("other", "Fresh Farm Groceries", 8900.75, 4)};
    else if (email.startsWith(QStringLiteral("institute@")))
        rows = {receipt("Batch A", "Batch A fees", 45000, 1),
                {&Shapes::invoice(), demoOneLineInvoice(records, owner, day(4).toString(Qt::ISODate), "Edu Partners",
                                                        "Workshop", 12500, "Bank Transfer")},
                expense("rent", "Shree Properties", 20000, 1), expense("other", "Print Point", 1850, 5)};
    else
        rows = {receipt("Reading Circle", "Membership fees", 9600, 1), sale("Second-hand books", 1450, 3),
                expense("new_product", "City Books", 5200, 2)};
    // The manager's salary; the cards' own demo salaries pay the others.
    for (const Record &r : records.list(owner.id, Shapes::employee().kind)) {
        // The match is exact, and an employee without a position is skipped too. Each employee
        // found with this position adds a salary row.
        if (r.data.value("position").toString() != QLatin1String("Manager"))
            continue;
        // Only the year and month count. On 31 March 2024 this is 29 February, giving a salary
        // period of 1 to 29 February paid on 1 March; in January it goes back to December of the
        // year before.
        const QDate last = today.addMonths(-1);
        rows.append({&Shapes::salary(), DemoRows::salary(r.id, r.data, QDate(last.year(), last.month(), 1),
                                                        QDate(last.year(), last.month(), last.daysInMonth()), day(1))});
    }
    return rows;
}

// Whether the month already holds one of this seed's rows: the cards' own
// demo records of the month do not count, so the overview still gets its figures.
bool hasMonth(const RecordStore &records, qint64 ownerId, const QList<MonthRow> &rows)
{
    // One match is enough to treat the month as done. A row for day(1) is dated alike all month,
    // while one for day(5) built on the 3rd carries the 3rd. The rows must be passed without a
    // picture name, as monthRowsFor builds them.
    return std::any_of(rows.begin(), rows.end(),
                       [&](const MonthRow &row) { return records.anyHolding(ownerId, row.shape->kind, row.data); });
}

// The picture a receipt of the account's kind is saved with, as its form stores it.
QString receiptPicture(const QString &uploadsDir, const Account &account, const QJsonObject &receipt)
{
    // Without a folder nothing is drawn or stored, and the caller leaves "image_name" out of the
    // receipt.
    if (uploadsDir.isEmpty())
        return {};
    // The account's kind decides the folder, the heading and the fields shown. Library and
    // institute are tested by prefix, and whatever remains is treated as a gym.
    if (account.email.startsWith(QStringLiteral("institute@")))
        return storeDemoReceiptPicture(uploadsDir, QStringLiteral("receipt_images"), account.companyName, QStringLiteral("FEE RECEIPT"),
                                       receipt, {"student_name", "course_name", "receipt_date", "total_amount", "amount_paid",
                                                 "remaining_balance", "collected_by"});
    if (account.email.startsWith(QStringLiteral("library@")))
        return storeDemoReceiptPicture(uploadsDir, QStringLiteral("library_receipt_images"), account.companyName,
                                       QStringLiteral("LIBRARY MEMBERSHIP RECEIPT"), receipt,
                                       {"member_name", "purpose", "receipt_date", "total_amount", "amount_paid", "remaining_balance",
                                        "received_by"});
    return storeDemoReceiptPicture(uploadsDir, QStringLiteral("gym_receipt_images"), account.companyName,
                                   QStringLiteral("GYM MEMBERSHIP RECEIPT"), receipt,
                                   {"member_name", "membership_type", "receipt_date", "total_amount", "amount_paid",
                                    "remaining_balance", "received_by"});
}

}  // namespace

// Accounts are handled one by one, so one that already has its rows doesn't keep the others from
// getting theirs. Running it again in a new month adds that month's rows.
bool seedDemoFinance(AccountStore &accounts, RecordStore &records, qint64 nowMs, const QString &uploadsDir)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    for (const QString &email : DemoSeed::emails()) {
        const std::optional<Account> account = accounts.byEmail(email);
        if (!account)
            continue;
        // Reads the account's stored records as well, for its employees and the institute's
        // invoice, but writes nothing.
        const QList<MonthRow> rows = monthRowsFor(email, records, *account, today);
        if (hasMonth(records, account->id, rows))
            continue;
        for (const MonthRow &row : rows) {
            // A copy, so that the picture's name can be added while the row list stays as it was
            // compared.
            QJsonObject data = row.data;
            // Compares addresses, not contents: only rows made by the receipt builder point to
            // this shape. The name is added only if a picture was stored.
            if (row.shape == &RecordShapes::feeReceipt())
                if (const QString picture = receiptPicture(uploadsDir, *account, data); !picture.isEmpty())
                    data.insert("image_name", picture);
            if (!records.insert(account->id, row.shape->kind, data))
                return false;
        }
    }
    return true;
}

// The time comes before the folder here, the other way round from the fee seeds.
TESSA_DEMO_SEED(seedFinanceAtStart, 10, "could not add this month's demo income and expenses")(const DemoSeedPlace &at)
{
    return seedDemoFinance(at.accounts, at.records, at.nowMs, at.uploadsDir);
}

}  // namespace tessa::backend
