/*
 * Draws, dates and stores pictures for demo receipts, helpers that other seeds use too, and fills
 * the demo institute with fee receipts and pending fees. For each receipt the seed builds a JSON
 * record, draws chosen fields of it into a PNG, stores that below the uploads folder and puts the
 * stored name into the record before inserting it. Pending fees follow from a fixed table of day
 * offsets, so their urgency is relative to the day of seeding. The receipts go in first; the flag
 * that the opening check is given is written only on the pending fees.
 */
#include "demo/demo_fees.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QJsonObject>
#include <QPainter>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// What a receipt's picture shows: its heading and each key with its value.
QStringList receiptKey(const QString &business, const QString &title, const QJsonObject &r, const QStringList &keys)
{
    // Holds everything the drawing reads from its arguments: the two headings, then each key with
    // its value. Two receipts that agree on these look the same, whatever their other fields hold.
    // Anything new that the drawing shows must be added here too.
    QStringList key{QStringLiteral("receipt"), business, title};
    for (const QString &k : keys)
        key << k << r.value(k).toVariant().toString();
    return key;
}

}  // namespace

// The picture is drawn inside the function given to madeOnce, under the key from receiptKey. A key
// the record lacks does no harm: its label is drawn with an empty value beside it.
QByteArray demoReceiptPicture(const QString &business, const QString &title, const QJsonObject &r, const QStringList &keys)
{
    return DemoRows::madeOnce(receiptKey(business, title, r, keys), [&] {
        // The headings take the top 80 pixels and each row 30, so eight keys make a picture 320
        // high. Its last row starts at 290 and ends at 314.
        QImage image(600, 80 + 30 * int(keys.size()), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QColor(0x2C, 0x3E, 0x50));
        QFont f = p.font();
        f.setPixelSize(22);
        f.setBold(true);
        p.setFont(f);
        // The business above the title: a long name never runs into it.
        p.drawText(QRect(24, 12, 552, 30), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(business, Qt::ElideRight, 552));
        f.setPixelSize(14);
        p.setFont(f);
        p.drawText(QRect(24, 44, 552, 22), Qt::AlignLeft | Qt::AlignVCenter, title);
        f.setPixelSize(15);
        f.setBold(false);
        p.setFont(f);
        // Must match the 80 in the image's height, as the step of 30 below must match the height
        // of a row; otherwise the last rows fall outside the picture.
        int y = 80;
        for (const QString &key : keys) {
            p.drawText(QRect(24, y, 260, 24), Qt::AlignLeft, QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')));
            p.drawText(QRect(300, y, 276, 24), Qt::AlignRight, r.value(key).toVariant().toString());
            y += 30;
        }
        // The painter is still in scope here, so it is ended by hand: drawing has to be finished
        // before the image is encoded.
        p.end();
        return DemoRows::pngOf(image);
    });
}

// Returns twelve dates whatever the day, since dates past today are pulled back to it and not
// dropped. With today 15 May and firstDay 3, February to April give the 3rd, 12th and 21st, and
// May gives the 3rd, 12th and 15th. Early in a month several entries can therefore be the same
// day.
QList<QDate> demoReceiptDays(const QDate &today, int firstDay)
{
    QList<QDate> days;
    for (int months = 3; months >= 0; --months) {
        for (int i = 0; i < 3; ++i) {
            // Only the year and month of this are used, so it doesn't matter that addMonths
            // shortens a 31st to fit a shorter month.
            const QDate month = today.addMonths(-months);
            // Keeps the date valid in short months: a firstDay of 12 reaches day 30, which becomes
            // the last day of February. Both caps leave the list in ascending order.
            const QDate date(month.year(), month.month(), qMin(month.daysInMonth(), firstDay + i * 9));
            days.append(qMin(date, today));
        }
    }
    return days;
}

QString storeDemoReceiptPicture(const QString &uploadsDir, const QString &folder, const QString &business,
                                const QString &title, const QJsonObject &record, const QStringList &keys)
{
    return UploadedFiles::storeSeeded(uploadsDir + QLatin1Char('/') + folder, demoReceiptPicture(business, title, record, keys),
                                QStringLiteral("png"));
}

// Returns true when there is nothing to do, either because the institute account doesn't exist or
// because it was seeded before. False means an insert failed; the seed stops there and doesn't
// take back the rows already inserted.
bool seedDemoFees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    const std::optional<Account> account = DemoSeed::account(accounts, BusinessCategories::institute);
    if (!account || DemoSeed::seeded(records, account->id, K::studentFee, QStringLiteral("demo_fees")))
        return true;
    // The calendar day in local time. Every date below is derived from it, so one run can't
    // straddle midnight.
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    const auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate); };

    // The rows below fill these fields by position, and all six are strings, so a swapped order
    // would compile without complaint.
    struct Student {
        const char *name, *father, *roll, *course, *email, *phone;
    };
    // The position in this table matters: receipts pick a student by n % 8, and the pending fees
    // name one by index. The phone numbers differ in form, and the last student has no e-mail
    // address.
    const Student students[] = {
        {"Aditi Sharma", "Rakesh Sharma", "JF-101", "JEE Foundation", "aditi.sharma@student.example", "9820011223"},
        {"Rohit Das", "Subir Das", "NC-204", "NEET Crash", "rohit.das@student.example", "09830044556"},
        {"Sana Khan", "Imtiaz Khan", "JF-102", "JEE Foundation", "sana.khan@student.example", "+91 98200 77889"},
        {"Meera Iyer", "Ramesh Iyer", "SE-301", "Spoken English", "meera.iyer@student.example", "9845012345"},
        {"Kunal Mehta", "Anil Mehta", "NC-205", "NEET Crash", "kunal.mehta@student.example", "9898098980"},
        {"Priya Nair", "Suresh Nair", "JF-103", "JEE Foundation", "priya.nair@student.example", "9447011122"},
        {"Arjun Reddy", "Venkat Reddy", "SE-302", "Spoken English", "arjun.reddy@student.example", "9000112233"},
        {"Farah Ali", "Javed Ali", "NC-206", "NEET Crash", "", "9123456780"},
    };

    // Receipts over the last four months, some paid in part.
    const QString business = account->companyName;
    const QList<QDate> days = demoReceiptDays(today, 3);
    for (int n = 0; n < days.size(); ++n) {
        // Twelve receipts go round eight students, so the first four get two each.
        const Student &st = students[n % 8];
        const QDate date = days.at(n);
        // Totals run from 4000 to 6000 in steps of 500, then start again. Every third receipt is
        // half paid: n = 2 gives a total of 5000, 2500 paid and 2500 remaining. The totals are
        // even, so halving loses nothing.
        const int total = 4000 + 500 * (n % 5);
        const int paid = n % 3 == 2 ? total / 2 : total;
        // The money fields are text with two decimals, while "amount" is a number and holds what
        // was paid, not the total. "date" repeats "receipt_date".
        QJsonObject r{{"student_name", st.name}, {"roll_number", st.roll}, {"email", st.email}, {"contact", st.phone},
                      {"parent_name", st.father}, {"course_name", st.course}, {"batch_time", "09:00 AM - 05:00 PM"},
                      {"payment_method", n % 2 ? "Online" : "Cash"}, {"fee_type", "Monthly Fee"},
                      {"fee_period", QLocale(QLocale::English).standaloneMonthName(date.month()) + QLatin1Char(' ')
                                         + QString::number(date.year())},
                      {"fee_category", "Regular Fee"}, {"gst_included", "No"}, {"gst_percentage", "0.0"},
                      {"gst_amount", "0.0"}, {"total_amount", QString::number(total) + ".00"},
                      {"amount_paid", QString::number(paid) + ".00"},
                      {"remaining_balance", QString::number(total - paid) + ".00"}, {"collected_by", "Front desk"},
                      {"receipt_date", date.toString(Qt::ISODate)}, {"template", "1"},
                      {"date", date.toString(Qt::ISODate)}, {"amount", paid}};
        // Needs the finished record, because the picture takes its values from it. Only the name
        // that comes back is still to be added.
        const QString name = storeDemoReceiptPicture(uploadsDir, QStringLiteral("receipt_images"), business,
                                                     QStringLiteral("FEE RECEIPT"), r,
                                                     {"student_name", "course_name", "fee_period", "receipt_date",
                                                      "total_amount", "amount_paid", "remaining_balance",
                                                      "collected_by"});
        // An empty name is inserted as well, so a picture that couldn't be stored doesn't stop the
        // receipt from being added.
        r.insert("image_name", name);
        if (!records.insert(account->id, K::feeReceipt, r))
            return false;
    }

    // Pending fees: overdue, due today, due soon, a reminder date today, one
    // further out, one locked for e-mail, one not due yet and one settled.
    struct Due {
        // dueIn counts days from today, negative when overdue. daysBefore is how long before the
        // due date the reminder falls.
        int student, dueIn, daysBefore;
        const char *fee, *balance, *status;
        bool locked;
    };
    // The reminder date is dueIn - daysBefore. {6, 10, 10} gives 0, a reminder today for a fee due
    // in ten days; {7, 20, 5} gives a reminder in fifteen days. The locked row is student 2, and
    // the settled one pairs a balance of "0" with "Completed".
    const Due dues[] = {
        {0, -4, 5, "4500", "1500", "not completed", false}, {3, 0, 3, "3000", "3000", "not completed", false},
        {4, 2, 3, "5000", "2500", "not completed", false},  {5, 5, 2, "3500", "3500", "not completed", false},
        {6, 10, 10, "4000", "4000", "not completed", false}, {2, -1, 2, "3000", "1000", "not completed", true},
        {7, 20, 5, "6000", "6000", "not completed", false},  {1, -10, 3, "4500", "0", "Completed", false},
    };
    for (const Due &d : dues) {
        const Student &st = students[d.student];
        QJsonObject r{{"name", st.name}, {"student_name", st.name}, {"father_name", st.father}, {"roll_number", st.roll},
                      {"course_name", st.course}, {"student_email", st.email}, {"student_phone", st.phone},
                      {"fee_amount", d.fee}, {"remaining_balance", d.balance}, {"due_date", day(d.dueIn)},
                      {"days_before", d.daysBefore}, {"before_reminder_date", day(d.dueIn - d.daysBefore)},
                      {"course_fee_completed", d.status}, {"notes", ""}, {"update_date", day(-7) + " 10:00:00"},
                      {"demo_fees", true}};
        // Dates the last e-mail one hour before the seeding time, in milliseconds. Rows that
        // aren't locked have no such field at all.
        if (d.locked)
            r.insert("last_email_at", nowMs - 3600 * 1000);
        if (!records.insert(account->id, K::studentFee, r))
            return false;
    }
    return true;
}

// Hands the result on unchanged, so a missing institute account counts as success at start and
// only a failed insert as failure.
TESSA_DEMO_SEED(seedFeesAtStart, 30, "could not add the demo fee receipts and reminders")(const DemoSeedPlace &at)
{
    return seedDemoFees(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend
