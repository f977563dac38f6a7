/*
 * Fills the demo gym with twelve membership receipts and a handful of pending fees, all drawn from
 * one fixed table of members. Receipt dates and pictures come from the helpers shared with the
 * institute's seed, and each picture is stored before its receipt is inserted so that the record
 * can carry its name. The pending fees are inserted last, and their presence is what tells a later
 * run to do nothing.
 */
#include "demo/demo_gym_fees.h"

#include "demo/demo_seeds.h"
#include "demo/demo_fees.h"
#include "demo/demo_seed.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDateTime>
#include <QJsonObject>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// There is no flag on the rows: a single pending gym fee of this owner, wherever it came from, is
// enough to stop the seed.
bool seeded(RecordStore &records, qint64 owner)
{
    return !records.list(owner, K::gymFeeDue, RecordStore::Which::All).isEmpty();
}

// Filled by position from the table below; since every field is a string, a swapped order would go
// unnoticed by the compiler.
struct Member {
    const char *name, *father, *email, *phone, *trainer, *time;
};

// Receipts and pending fees refer to members by index, so reordering changes who owes what. Index
// 4 is the member without an e-mail address.
const Member kMembers[] = {
    {"Vikram Singh", "Harpal Singh", "vikram.singh@member.example", "9820011223", "Ravi", "06:00"},
    {"Neha Kapoor", "Anil Kapoor", "neha.kapoor@member.example", "09830044556", "Pooja", "07:30"},
    {"Rahul Verma", "Sunil Verma", "rahul.verma@member.example", "+91 98200 77889", "Ravi", "18:00"},
    {"Anjali Menon", "Gopal Menon", "anjali.menon@member.example", "9845012345", "Pooja", "19:00"},
    {"Imran Sheikh", "Salim Sheikh", "", "9898098980", "Karan", "20:00"},
    {"Divya Rao", "Mohan Rao", "divya.rao@member.example", "9447011122", "Karan", "06:30"},
};

}  // namespace

// True also covers a missing gym account and an earlier run; false means that an insert failed,
// with the rows before it left in place.
bool seedDemoGymFees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    const std::optional<Account> account = DemoSeed::account(accounts, BusinessCategories::gym);
    if (!account || seeded(records, account->id))
        return true;
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    const auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate); };
    const QString business = account->companyName;
    const char *types[] = {"onemonth", "threemonth", "sixmonth", "oneyear"};

    // Receipts over the last four months, some paid in part.
    const QList<QDate> days = demoReceiptDays(today, 2);
    for (int n = 0; n < days.size(); ++n) {
        // Twelve receipts over six members give each of them two.
        const Member &m = kMembers[n % 6];
        const QDate date = days.at(n);
        // The total and the membership type both follow n % 4, so they stay paired: "onemonth"
        // costs 1500, "threemonth" 2000, "sixmonth" 2500 and "oneyear" 3000. Changing one cycle
        // alone would break that.
        const int total = 1500 + 500 * (n % 4);
        // Every third receipt is left 500 short: n = 2 has a total of 2500, 2000 paid and 500
        // remaining. The smallest total is 1500, so the paid sum stays positive.
        const int paid = n % 3 == 2 ? total - 500 : total;
        // "month" is padded to two digits, so May is "05", and "amount" holds the sum paid as a
        // number.
        QJsonObject r{{"member_name", m.name}, {"email", m.email}, {"contact", m.phone}, {"time", m.time},
                      {"month", QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))},
                      {"trainer", m.trainer}, {"membership_type", types[n % 4]},
                      {"payment_method", n % 2 ? "online" : "cash"}, {"total_amount", QString::number(total) + ".00"},
                      {"amount_paid", QString::number(paid) + ".00"},
                      {"remaining_balance", QString::number(total - paid) + ".00"}, {"received_by", "Front desk"},
                      {"receipt_date", date.toString(Qt::ISODate)}, {"template", "1"}, {"gst_included", "No"},
                      {"gst_percentage", "0.0"}, {"gst_amount", "0.0"}, {"date", date.toString(Qt::ISODate)},
                      {"amount", paid}};
        const QString name = storeDemoReceiptPicture(uploadsDir, QStringLiteral("gym_receipt_images"), business,
                                                     QStringLiteral("GYM MEMBERSHIP RECEIPT"), r,
                                                     {"member_name", "membership_type", "receipt_date", "total_amount",
                                                      "amount_paid", "remaining_balance", "received_by"});
        // Added after drawing, and also when the name is empty, so the receipt is kept without its
        // picture.
        r.insert("image_name", name);
        if (!records.insert(account->id, K::feeReceipt, r))
            return false;
    }

    // Pending fees (no member record behind them): overdue, due today, due
    // in one, two and six days, one further out, one settled; one locked for
    // e-mail and one without an address.
    struct Due {
        int member, dueIn;
        const char *fee, *balance;
        bool locked;
    };
    // Member 1 appears twice, with a fee due today and a settled one from ten days ago. The locked
    // fee belongs to member 2, and the one due tomorrow to the member without an address.
    const Due dues[] = {
        {0, -3, "2000", "1500", false}, {1, 0, "1500", "1500", false}, {2, 2, "3000", "1000", true},
        {3, 6, "2500", "2500", false},  {4, 1, "1500", "750", false},  {5, 20, "6000", "6000", false},
        {1, -10, "0", "0", false},
    };
    for (const Due &d : dues) {
        const Member &m = kMembers[d.member];
        // The reminder falls a fixed three days before the due date: a fee due in two days had its
        // reminder yesterday, one due in twenty has it in seventeen.
        QJsonObject r{{"member_name", m.name}, {"father_name", m.father}, {"email", m.email}, {"contact", m.phone},
                      {"member_image", ""}, {"membership_fee", d.fee}, {"remaining_balance", d.balance},
                      {"due_date", day(d.dueIn)}, {"reminder_date", day(d.dueIn - 3)},
                      {"lest_update", day(-7) + " 10:00:00"}};
        // One hour before the seeding time, in milliseconds; the field is absent from the other
        // rows.
        if (d.locked)
            r.insert("last_email_at", nowMs - 3600 * 1000);
        if (!records.insert(account->id, K::gymFeeDue, r))
            return false;
    }
    return true;
}

// Passes on the seed's result, so only a failed insert is reported as a failure.
TESSA_DEMO_SEED(seedGymFeesAtStart, 40, "could not add the demo gym receipts and reminders")(const DemoSeedPlace &at)
{
    return seedDemoGymFees(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend
