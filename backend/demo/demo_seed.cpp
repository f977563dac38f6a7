/*
 * Creates the demo accounts on the first start and answers questions about them for the other
 * seeds. DemoSeed::run makes every account with its first records in one transaction, sets a key
 * in the database's meta data as part of it, and prints the passwords once that is committed. When
 * the key is found at a later start, it prints just the emails and referral codes. The other seeds
 * use account() to find whose records to add and seeded() to see whether theirs are there already.
 */
#include "demo/demo_seed.h"
#include "demo/demo_library_members.h"
#include "demo/demo_library_books.h"
#include "demo/demo_members.h"

#include "demo/demo_dashboard_records.h"
#include "demo/demo_invoices.h"
#include "demo/demo_notifications.h"

#include "security/secrets.h"
#include "store/account_store.h"
#include "store/database.h"
#include "store/record_store.h"
#include "store/referral_store.h"
#include "store/business_categories.h"

#include <QSqlDatabase>

namespace tessa::backend {

namespace {

const QString kSeededKey = QStringLiteral("demo_seeded");

// The one list behind the creation, emails(), account() and the referral codes. Columns are read
// by position, so a new one needs its own line in the loop below.
QList<NewAccount> demoAccounts()
{
    // kind, owner, business, phone, address, PIN code, GST number
    static const char *const rows[][7] = {
        {BusinessCategories::gym.data(), "Rohan Mehta", "Iron Pulse Fitness", "9876501234", "12 Hill Road, Bandra West, Mumbai", "400050", "27AAPFI1234K1Z5"},
        {BusinessCategories::hotel.data(), "Ananya Rao", "Lakeview Residency", "9845012345", "4 Lake Side Avenue, Udaipur", "313001", "08AACCL5678M1Z2"},
        {BusinessCategories::institute.data(), "Vikram Iyer", "Bright Path Academy", "9123456780", "88 College Street, Kolkata", "700073", "19AAGCB9012P1Z8"},
        {BusinessCategories::library.data(), "Meera Nair", "Quiet Pages Library", "9988776655", "21 MG Road, Kochi", "682016", "32AAHCQ3456R1Z1"},
    };
    QList<NewAccount> accounts;
    for (const auto &row : rows) {
        NewAccount a;
        a.category = QString::fromUtf8(row[0]);
        // Built from the category, so the accounts get different emails as long as no category
        // appears twice.
        a.email = a.category + QStringLiteral("@demo.tessarivolund.test");
        a.name = QString::fromUtf8(row[1]);
        a.companyName = QString::fromUtf8(row[2]);
        a.phoneNumber = QString::fromUtf8(row[3]);
        a.address = QString::fromUtf8(row[4]);
        a.pincode = QString::fromUtf8(row[5]);
        a.gstNumber = QString::fromUtf8(row[6]);
        accounts.append(a);
    }
    return accounts;
}

// Twelve characters with at least one letter and one digit, as the
// registration rules ask of any password.
QString newPassword()
{
    // Letters and digits that are easily mixed up in print are left out, such as O and 0, B and 8,
    // S and 5.
    static const QString letters = QStringLiteral("abcdefghjkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXYZ");
    static const QString digits = QStringLiteral("234679");
    // A draw that lacks a letter or a digit is thrown away whole. That is not rare: with 45
    // letters and 6 digits, equally likely, about 22 in 100 draws have no digit.
    for (;;) {
        const QString password = secrets::randomText(12, letters + digits);
        bool hasLetter = false;
        bool hasDigit = false;
        for (const QChar c : password) {
            hasLetter |= c.isLetter();
            hasDigit |= c.isDigit();
        }
        if (hasLetter && hasDigit)
            return password;
    }
}

}  // namespace

QStringList DemoSeed::emails()
{
    QStringList list;
    for (const NewAccount &account : demoAccounts())
        list.append(account.email);
    return list;
}

// Because the bin counts too, deleting the seeded rows into it does not bring them back at the
// next start.
bool DemoSeed::seeded(const RecordStore &records, qint64 owner, const QString &kind, const QString &marker)
{
    return records.anyTrue(owner, kind, marker, RecordStore::Which::All);
}

// The stored category must match as well as the email. An empty result is normal, and the seeds
// that call this take it as nothing to do.
std::optional<Account> DemoSeed::account(const AccountStore &accounts, const QString &category)
{
    std::optional<Account> found;
    for (const QString &email : emails())
        if (const auto a = accounts.byEmail(email); a && a->category == category)
            found = a;
    return found;
}

namespace {

// "gym GYMCODE1, hotel ..." for the demo accounts that exist.
QString referralCodes(AccountStore &accounts, ReferralStore &referrals)
{
    QStringList codes;
    for (const NewAccount &demo : demoAccounts()) {
        const auto account = accounts.byEmail(demo.email);
        if (!account)
            continue;
        // An account that is gone or gets an empty code is left out of the text instead of failing
        // the start.
        const QString code = referrals.ensureCode(account->id);
        if (!code.isEmpty())
            codes.append(account->category + QLatin1Char(' ') + code);
    }
    return codes.join(QStringLiteral(", "));
}

}  // namespace

namespace {

bool addNotifications(RecordStore &records, qint64 ownerId)
{
    static const char *const rows[][2] = {
        {"Welcome to Tessarivolund", "Your business account is ready. Add your logo from the sidebar."},
        {"Payment reminder", "Three payments are due this week."},
        {"New feature", "Reports can now be exported to Excel."},
    };
    // Stops at the first failed insert; rows already added are undone by the rollback in run().
    for (const auto &row : rows) {
        const QJsonObject data{{"title", QString::fromUtf8(row[0])},
                               {"message", QString::fromUtf8(row[1])},
                               {"is_read", false}};
        if (!records.insert(ownerId, QStringLiteral("notification"), data))
            return false;
    }
    return true;
}

}  // namespace

bool DemoSeed::run(Database &db, AccountStore &accounts, ReferralStore &referrals, RecordStore &records,
                   const std::function<void(const QString &)> &print)
{
    // Any value under the key means the accounts were made. Nothing is created on this path, even
    // if one of them has since been deleted.
    if (!db.meta(kSeededKey).isEmpty()) {
        print(QStringLiteral("demo accounts exist: %1 (their password was shown on the first start only)")
                  .arg(emails().join(QStringLiteral(", "))));
        print(QStringLiteral("demo referral codes: %1").arg(referralCodes(accounts, referrals)));
        return true;
    }

    const QString password = newPassword();
    // The hotel guards its profit and loss page with a page-security password of its own.
    const QString hotelPagePassword = newPassword();
    // All accounts, their records and the key share this transaction, so a failure at any of them
    // leaves none behind and the next start begins afresh.
    QSqlDatabase handle = db.handle();
    handle.transaction();
    for (NewAccount account : demoAccounts()) {
        account.password = password;
        if (account.category == BusinessCategories::hotel) {
            account.securityPassword = hotelPagePassword;
            account.canViewProfitloss = QStringLiteral("yes");
        }
        QString error;
        // The chain below stops at the first step that fails. The id is tested first because each
        // later step uses it, and the gym and library steps run for their own category alone.
        const std::optional<qint64> id = accounts.create(account, &error);
        if (!id || !addNotifications(records, *id) || !addDemoFeed(records, referrals, *id)
            || !addDemoDashboardRecords(records, *id, account.category, QDate::currentDate(), &account)
            || !addDemoInvoices(records, *id, account, QDate::currentDate())
            || (account.category == BusinessCategories::gym && !addDemoMembers(records, *id))
            || (account.category == BusinessCategories::library
                && !addDemoLibraryMembers(records, *id, QDate::currentDate()))
            || (account.category == BusinessCategories::library && !addDemoLibraryBooks(records, *id, QDate::currentDate()))) {
            handle.rollback();
            print(QStringLiteral("could not create the demo account %1: %2").arg(account.email, error));
            return false;
        }
    }
    // The key is written before the commit, so it cannot be stored without the accounts, nor the
    // accounts without it.
    if (!db.setMeta(kSeededKey, QStringLiteral("1")) || !handle.commit()) {
        handle.rollback();
        print(QStringLiteral("could not create the demo accounts"));
        return false;
    }

    // Printed after the commit, so no password is shown for accounts that were rolled back. The
    // four accounts share one password, and only the hotel has the second.
    print(QStringLiteral("demo accounts created: %1").arg(emails().join(QStringLiteral(", "))));
    print(QStringLiteral("demo referral codes: %1").arg(referralCodes(accounts, referrals)));
    print(QStringLiteral("demo hotel page-security password, profit and loss page (shown only this once): %1")
              .arg(hotelPagePassword));
    print(QStringLiteral("demo password (shown only this once): %1").arg(password));
    return true;
}

}  // namespace tessa::backend
