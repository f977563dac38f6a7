/*
 * Builds invoice records from made-up form data by running it through InvoiceBook::make, and adds
 * the invoice number afterwards. The account's own details come from invoiceOwner, which turns a
 * NewAccount and its id into the Account that make takes. addDemoInvoices stores twelve invoices
 * itself, three for each of four months, while demoOneLineInvoice hands its invoice back for the
 * caller to store. Customer, lines, tax and payment follow from a running counter, so the same day
 * gives the same choices again.
 */
#include "demo/demo_invoices.h"

#include "handlers/invoice_book.h"
#include "store/account_store.h"
#include "store/business_categories.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QJsonArray>

namespace tessa::backend {

// The id is passed apart from the account data. Fields not set here keep Account's defaults, so a
// further account detail that invoices should carry has to be copied here too.
Account invoiceOwner(qint64 ownerId, const NewAccount &account)
{
    Account owner;
    owner.id = ownerId;
    owner.email = account.email;
    owner.companyName = account.companyName;
    owner.companyImagePath = account.companyImagePath;
    owner.phoneNumber = account.phoneNumber;
    owner.address = account.address;
    owner.pincode = account.pincode;
    owner.gstNumber = account.gstNumber;
    return owner;
}

QJsonObject demoOneLineInvoice(const RecordStore &records, const Account &owner, const QString &date,
                               const QString &customer, const QString &description, double total, const QString &mode, double paid)
{
    // The form has no discount or tax, and the due date is the invoice date itself. A negative
    // `paid` stands for the whole total: with a total of 1500, -1 gives 1500 paid, 0 leaves it
    // unpaid and 600 is a part payment.
    const QJsonObject form{{"invoice_date", date},
                           {"due_date", date},
                           {"customer_name", customer},
                           {"items", QJsonArray{QJsonObject{{"description", description}, {"quantity", 1}, {"unit_price", total}}}},
                           {"amount_paid", paid < 0 ? total : paid},
                           {"payment_mode", mode},
                           {"terms", "Fees once paid are non-refundable."}};
    // When make refuses the form, the caller gets an empty object, so test for that before storing
    // the result.
    std::optional<QJsonObject> invoice = InvoiceBook::make(owner, form, nullptr);
    if (!invoice)
        return {};
    invoice->insert("invoice_number", InvoiceBook::nextNumber(records, owner.id));
    return *invoice;
}

// Stops at the first refused form or failed insert; nothing here removes the invoices stored
// before that.
bool addDemoInvoices(RecordStore &records, qint64 ownerId, const NewAccount &account, QDate today)
{
    const Account owner = invoiceOwner(ownerId, account);

    struct Customer {
        const char *name, *email, *phone, *address;
    };
    const Customer others[] = {
        {"Kavya Menon", "kavya.menon@example.test", "9845098450", "14 Palm Grove, Kochi"},
        {"Rahul Verma", "rahul.verma@example.test", "9810098100", "B-22 Sector 15, Noida"},
        {"Sunrise Traders", "accounts@sunrise.example.test", "02224567890", "Shop 3, Linking Road, Mumbai"},
        {"Neha Kapoor", "", "9999012345", ""},
        {"Green Leaf Cafe", "hello@greenleaf.example.test", "08041234567", "80 Feet Road, Bengaluru"},
    };
    // A gym bills its members and the firms whose staff train there.
    const Customer gymCustomers[] = {
        {"Aarav Sharma", "aarav.sharma@example.test", "9820011223", "7 Carter Road, Bandra, Mumbai"},
        {"Priya Nair", "priya.nair@example.test", "9833044556", "21 Hill Road, Bandra, Mumbai"},
        {"Brightline Logistics", "hr@brightline.example.test", "02226401234", "Unit 4, Andheri East, Mumbai"},
        {"Imran Qureshi", "", "9867012345", ""},
        {"Dev Patel", "dev.patel@example.test", "9819098190", "12 Pali Hill, Mumbai"},
    };
    // Quantities are doubles because some lines are sold in halves, such as 1.5 workshop seats at
    // 1200.
    struct Line {
        const char *description;
        double quantity, price;
    };
    const Line otherLines[] = {
        {"Monthly plan", 1, 1500},      {"Personal sessions", 4, 750},   {"Study material kit", 2, 499.5},
        {"Registration", 1, 300},       {"Locker rent", 3, 150},         {"Workshop seat", 1.5, 1200},
        {"Late fee", 1, 100.25},        {"Printed notes", 12, 33.33},
    };
    const Line gymLines[] = {
        {"Monthly membership", 1, 1500},    {"Personal training session", 4, 750}, {"Protein shake", 2, 180},
        {"Registration fee", 1, 500},       {"Locker rent (month)", 3, 150},       {"Diet consultation", 1.5, 899.5},
        {"Towel service", 1, 100.25},       {"Group class pass", 12, 125.25},
    };
    // Both customer tables must keep five rows and both line tables eight, because the loop
    // indexes whichever is chosen with % 5 and % 8.
    const bool gym = account.category == BusinessCategories::gym;
    const Customer *customers = gym ? gymCustomers : others;
    const Line *catalogue = gym ? gymLines : otherLines;
    const char *modes[] = {"Cash", "UPI", "Card", "Bank Transfer"};

    int n = 0;
    // Goes from the oldest month to the current one, so invoices are numbered and stored in date
    // order. n does not restart with the month: it runs from 0 to 11 and drives the choices below.
    for (int months = 3; months >= 0; --months) {
        for (int i = 0; i < 3; ++i, ++n) {
            QDate date = today.addMonths(-months);
            // Gives the 2nd, 11th and 20th. In the current month these may still lie ahead, so
            // they are pulled back to today: on the 5th, the three dates become the 2nd, the 5th
            // and the 5th.
            date = QDate(date.year(), date.month(), qMin(date.daysInMonth(), 2 + i * 9));
            if (date > today)
                date = today;
            const Customer &c = customers[n % 5];
            QJsonArray items;
            for (int k = 0; k < 1 + n % 3; ++k) {
                // Steps of three through eight entries keep the up to three lines of one invoice
                // different: n = 5 takes entries 5, 0 and 3.
                const Line &l = catalogue[(n + k * 3) % 8];
                items.append(QJsonObject{{"description", l.description}, {"quantity", l.quantity}, {"unit_price", l.price}});
            }
            QJsonObject form{{"invoice_date", date.toString(Qt::ISODate)},
                             {"due_date", date.addDays(15).toString(Qt::ISODate)},
                             {"customer_name", c.name},
                             {"customer_email", c.email},
                             {"customer_phone", c.phone},
                             {"customer_address", c.address},
                             {"customer_gst", n % 4 == 2 ? "27AAACS1234B1Z9" : ""},
                             {"items", items},
                             {"discount_amount", n % 2 ? 50 : 0},
                             {"tax_percent", n % 3 ? 18 : 0},
                             {"amount_paid", 0},
                             {"payment_mode", modes[n % 4]},
                             {"notes", n % 2 ? "Thank you for your business." : ""},
                             {"terms", "Fees once paid are non-refundable. Please pay by the due date."}};
            // Paid, partly paid and unpaid in turn.
            QString error;
            // This first pass, with nothing paid, is there to learn the total that make works out,
            // since the payment is a share of it.
            std::optional<QJsonObject> draft = InvoiceBook::make(owner, form, &error);
            if (!draft)
                return false;
            const double total = draft->value("total_amount").toDouble();
            // n % 3 also decides the line count and the tax, so full payment falls on untaxed
            // invoices of one line, half on two lines with 18 percent, and none on three lines.
            // The half is rounded to a whole number: a total of 4013 gives 2007.
            form.insert("amount_paid", n % 3 == 0 ? total : n % 3 == 1 ? qRound(total / 2) : 0);
            // The form goes through make again instead of the draft being patched, so whatever
            // make derives from the payment agrees with it.
            std::optional<QJsonObject> invoice = InvoiceBook::make(owner, form, &error);
            if (!invoice)
                return false;
            // Taken right before the insert, one invoice at a time, so the next call finds this
            // one already stored.
            invoice->insert("invoice_number", InvoiceBook::nextNumber(records, ownerId));
            if (!records.insert(ownerId, RecordKinds::invoice, *invoice))
                return false;
        }
    }
    return true;
}

}  // namespace tessa::backend
