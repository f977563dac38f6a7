/*
 * Gives the demo library account receipts with drawn pictures, portraits for three members and
 * five pending fees. All of them build on member records already in the store, so the members have
 * to be added before this runs; with too few usable ones nothing is added. The first six usable
 * members serve throughout: receipts go round them in turn, while portraits and pending fees pick
 * them by position. The pending fees come last and carry the mark by which a later run knows that
 * the work is done.
 */
#include "demo/demo_library_fees.h"

#include "demo/demo_seeds.h"
#include "demo/demo_fees.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QPainter>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

}  // namespace

// True also covers having nothing to do: no demo library account, fees already marked, or too few
// members. False means that a receipt or a pending fee could not be inserted.
bool seedDemoLibraryFees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    const std::optional<Account> account = DemoSeed::account(accounts, BusinessCategories::library);
    // The field name given here is the one each pending fee sets below. The two must stay the
    // same, or the seed would not recognise its own records.
    if (!account || DemoSeed::seeded(records, account->id, K::libraryFeeDue, QStringLiteral("demo_library_fees")))
        return true;
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    // Members with a phone, the way the library knows them best.
    QList<Record> members;
    for (const Record &m : records.list(account->id, K::libraryMember))
        if (!m.data.value("phone").toString().isEmpty() && !m.data.value("membership_fee").toString().isEmpty())
            members.append(m);
    // Six are needed because receipts rotate with n % 6 and the pending fees reach up to position
    // 5.
    if (members.size() < 6)
        return true;
    const char *purposes[] = {"monthly_fees", "three_month_fees", "six_month_fees", "one_year_fees"};

    // Receipts over the last four months, some paid in part, one with GST.
    const QList<QDate> days = demoReceiptDays(today, 3);
    for (int n = 0; n < days.size(); ++n) {
        const QJsonObject &m = members.at(n % 6).data;
        const QDate date = days.at(n);
        // QJsonValue::toInt gives 0 for text, so the fee is read through QVariant, which takes
        // "1200" as well as 1200. A fee of zero or one that is not a number counts as 500.
        const int total = m.value("membership_fee").toVariant().toInt() > 0 ? m.value("membership_fee").toVariant().toInt() : 500;
        const bool gst = n % 5 == 4;
        // Each fifth receipt adds 18 percent GST and each third is paid 200 short. A fee of 1200
        // with GST totals 1416.00, of which 216.00 is tax; a short payment on 500 is 300.00 with
        // 200.00 remaining.
        const double withGst = gst ? total * 1.18 : total;
        const double paid = n % 3 == 2 ? withGst - 200 : withGst;
        // The member's details are copied into the receipt, not looked up later. The sums are text
        // with two decimals, except for amount, which holds the sum paid as a number.
        QJsonObject r{{"member_name", m.value("member_name").toString()}, {"email", m.value("email").toString()}, {"phone", m.value("phone").toString()},
                      {"table_number", m.value("table_number").toString()},
                      {"month", QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))}, {"librarian", "Mrs. Kamala"},
                      {"membership_type", m.value("membership_type").toString()}, {"payment_method", n % 2 ? "online" : "cash"},
                      {"total_amount", QString::number(withGst, 'f', 2)}, {"amount_paid", QString::number(paid, 'f', 2)},
                      {"remaining_balance", QString::number(withGst - paid, 'f', 2)}, {"received_by", "Front desk"},
                      {"purpose", purposes[n % 4]}, {"receipt_date", date.toString(Qt::ISODate)}, {"template", "1"},
                      {"gst_included", gst ? "Yes" : "No"}, {"gst_percentage", gst ? "18" : "0"},
                      {"gst_amount", QString::number(withGst - total, 'f', 2)}, {"date", date.toString(Qt::ISODate)},
                      {"amount", paid}};
        // The picture is drawn from r, so the fields listed here must be filled in before this
        // call; the name it returns joins the record afterwards.
        const QString name = storeDemoReceiptPicture(uploadsDir, QStringLiteral("library_receipt_images"), account->companyName,
                                                     QStringLiteral("LIBRARY MEMBERSHIP RECEIPT"), r,
                                                     {"member_name", "purpose", "receipt_date", "total_amount", "amount_paid",
                                                      "remaining_balance", "received_by"});
        r.insert("image_name", name);
        if (!records.insert(account->id, K::feeReceipt, r))
            return false;
    }

    // Photos for the first members of the pending fees: a head and
    // shoulders, never to be taken for the initial shown where none is.
    for (int i = 0; i < 3; ++i) {
        // Starts from a full copy of the member's data, so the other fields go back with the
        // update. The entry in members keeps its old data, which does not matter below, as pending
        // fees do not take the picture.
        QJsonObject d = members.at(i).data;
        const QString stored = UploadedFiles::storeSeeded(uploadsDir + QStringLiteral("/library_members"),
                                                    DemoRows::portrait(d.value("member_name").toString(), i), QStringLiteral("png"));
        // A portrait that cannot be stored leaves that member without one, and the seed carries
        // on.
        if (stored.isEmpty())
            continue;
        d.insert("member_image", stored);
        records.update(account->id, members.at(i).id, d);
    }

    // Pending fees: overdue, due today, in two and six days, further out;
    // one member e-mailed an hour ago (under the cooldown), one without an address.
    struct Due {
        // member is a position in the members list, and dueIn counts days from today, negative
        // when overdue. locked adds a recent last_email_at to the record.
        int member, dueIn;
        const char *fee, *balance;
        bool locked;
    };
    const Due dues[] = {{0, -4, "1200", "300", false}, {1, 0, "500", "0", false}, {2, 2, "2200", "500", true},
                        {3, 6, "4000", "0", false},   {5, 15, "1200", "1200", false}};
    for (const Due &due : dues) {
        const Record &m = members.at(due.member);
        // Fee and balance come from the table above, not from the member. The reminder date lies
        // three days before the due date, so a fee due in two days had its reminder date
        // yesterday.
        QJsonObject r{{"member_id", m.id}, {"member_name", m.data.value("member_name").toString()}, {"father_name", m.data.value("father_name").toString()},
                      {"email", m.data.value("email").toString()}, {"phone", m.data.value("phone").toString()},
                      {"membership_type", m.data.value("membership_type").toString()}, {"table_number", m.data.value("table_number").toString()},
                      {"membership_fee", due.fee}, {"remaining_balance", due.balance},
                      {"reminder_days", m.data.value("reminder_days").toVariant().toString()}, {"due_date", today.addDays(due.dueIn).toString(Qt::ISODate)},
                      {"reminder_date", today.addDays(due.dueIn - 3).toString(Qt::ISODate)},
                      {"last_update", today.addDays(-7).toString(Qt::ISODate) + " 10:00:00"}, {"demo_library_fees", true}};
        // The time is in milliseconds, like nowMs, so 3600 * 1000 is the one hour.
        if (due.locked)
            r.insert("last_email_at", nowMs - 3600 * 1000);
        if (!records.insert(account->id, K::libraryFeeDue, r))
            return false;
    }
    return true;
}

// The macro stands where the return type and name would, so the parameter list and body follow it
// directly.
TESSA_DEMO_SEED(seedLibraryFeesAtStart, 50, "could not add the demo library receipts and reminders")(const DemoSeedPlace &at)
{
    return seedDemoLibraryFees(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend
