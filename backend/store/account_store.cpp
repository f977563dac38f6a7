/*
 * Reads and writes the accounts table and keeps accounts read by id in m_byId. The methods that
 * change the table call forget before anything else, and a new one must do the same, since byId
 * answers from m_byId when it can. Password hashes stay out of Account: the check methods and
 * signIn fetch them with their own queries. The setters report success only when exactly one row
 * was affected, so an unknown id gives false.
 */
#include "store/account_store.h"

#include "store/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace tessa::backend {

namespace {

// accountFrom reads these columns by position, so a change here must be matched there; adding at
// the end disturbs no other index. password_hash is left out on purpose, which keeps it from
// reaching an Account.
const QString kAccountColumns = QStringLiteral(
    "id, email, name, category, status, company_name, company_image_path, phone_number, address, "
    "pincode, gst_number, selected_template, app_update, new_update, can_view_profitloss, "
    "can_view_expense, can_view_sales, security_password_hash, created_at, email_verified_at");

// The query must already stand on a row, and its columns must be those of kAccountColumns.
Account accountFrom(const QSqlQuery &q)
{
    Account a;
    a.id = q.value(0).toLongLong();
    a.email = q.value(1).toString();
    a.name = q.value(2).toString();
    a.category = q.value(3).toString();
    a.status = q.value(4).toString();
    a.companyName = q.value(5).toString();
    a.companyImagePath = q.value(6).toString();
    a.phoneNumber = q.value(7).toString();
    a.address = q.value(8).toString();
    a.pincode = q.value(9).toString();
    a.gstNumber = q.value(10).toString();
    a.selectedTemplate = q.value(11).toInt();
    a.appUpdate = q.value(12).toString();
    a.newUpdate = q.value(13).toString();
    a.canViewProfitloss = q.value(14).toString();
    a.canViewExpense = q.value(15).toString();
    a.canViewSales = q.value(16).toString();
    // The hash is reduced to yes or no here. SQL NULL reads as an empty text and so means that
    // none is set.
    a.hasSecurityPassword = !q.value(17).toString().isEmpty();
    a.createdAtMs = q.value(18).toLongLong();
    // Only whether a time is stored matters; the time itself is not kept.
    a.emailVerified = !q.value(19).isNull();
    return a;
}

// A null QString binds as SQL NULL; the text columns want "".
QVariant textValue(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

}  // namespace

// Used both when storing and when looking up an address, so differences in case or outer blanks
// still lead to the same account. If one side skipped it, byEmail would miss rows.
QString canonicalEmail(const QString &email)
{
    return email.trimmed().toLower();
}

bool Account::isBlocked() const
{
    return status.trimmed().compare(QLatin1String("blocked"), Qt::CaseInsensitive) == 0;
}

// An active account with a blank category is refused too: completeRegistration sets both the
// category and the status. Case and outer blanks in the status are ignored.
bool Account::canSignIn() const
{
    const QString s = status.trimmed().toLower();
    // A blocked account signs in; its dashboard then shows why it is blocked.
    return !category.trimmed().isEmpty() && (s == QLatin1String("active") || s == QLatin1String("blocked"));
}

QJsonObject Account::userJson() const
{
    return {{"id", id}, {"email", email}, {"category", category}, {"name", name}};
}

// The page flags go out as the stored text, while security_password is a boolean despite its name.
QJsonObject Account::userDataJson() const
{
    return {
        {"id", id},
        {"name", name},
        {"email", email},
        {"company_name", companyName},
        {"company_image_path", companyImagePath},
        {"phone_number", phoneNumber},
        {"selected_template", selectedTemplate},
        {"status", status},
        {"address", address},
        {"pincode", pincode},
        {"gst_number", gstNumber},
        {"app_update", appUpdate},
        {"new_update", newUpdate},
        {"can_view_profitloss", canViewProfitloss},
        {"can_view_expense", canViewExpense},
        {"can_view_sales", canViewSales},
        // Whether one is set; the password itself never leaves the server.
        {"security_password", hasSecurityPassword},
    };
}

AccountStore::AccountStore(Database &db, Clock clock, secrets::HashCost cost)
    : m_db(db)
    , m_clock(std::move(clock))
    , m_cost(cost)
{
}

// Returns the new row's id, or nothing, with the reason in error when the caller passed a pointer.
// A refused INSERT reports the database's own text, so its wording should not be relied on.
std::optional<qint64> AccountStore::create(const NewAccount &in, QString *error)
{
    forget();
    const QString email = canonicalEmail(in.email);
    // Only the presence of an @ is tested; whether the address works is left to the e-mail
    // verification.
    if (email.isEmpty() || !email.contains(QLatin1Char('@'))) {
        if (error)
            *error = QStringLiteral("invalid e-mail address");
        return std::nullopt;
    }
    const auto passwordHash = secrets::hashPassword(in.password, m_cost);
    std::optional<QString> securityHash;
    if (!in.securityPassword.isEmpty())
        securityHash = secrets::hashPassword(in.securityPassword, m_cost);
    // The security password is optional, so a missing hash is an error only when a password was
    // given.
    if (!passwordHash || (!in.securityPassword.isEmpty() && !securityHash)) {
        if (error)
            *error = QStringLiteral("cannot hash the password");
        return std::nullopt;
    }

    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral(
        "INSERT INTO accounts(email, password_hash, name, category, status, company_name, "
        "company_image_path, phone_number, address, pincode, gst_number, selected_template, "
        "app_update, new_update, can_view_profitloss, can_view_expense, can_view_sales, "
        "security_password_hash, created_at, email_verified_at) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // The values bind by position and must follow the column list of the INSERT exactly. Several
    // neighbours are plain text, so a swap would raise no error and would store data in the wrong
    // column.
    q.addBindValue(email);
    q.addBindValue(*passwordHash);
    q.addBindValue(textValue(in.name));
    q.addBindValue(textValue(in.category.trimmed().toLower()));
    q.addBindValue(textValue(in.status));
    q.addBindValue(textValue(in.companyName));
    q.addBindValue(textValue(in.companyImagePath));
    q.addBindValue(textValue(in.phoneNumber));
    q.addBindValue(textValue(in.address));
    q.addBindValue(textValue(in.pincode));
    q.addBindValue(textValue(in.gstNumber));
    q.addBindValue(in.selectedTemplate);
    q.addBindValue(textValue(in.appUpdate));
    q.addBindValue(textValue(in.newUpdate));
    q.addBindValue(textValue(in.canViewProfitloss));
    q.addBindValue(textValue(in.canViewExpense));
    q.addBindValue(textValue(in.canViewSales));
    // A typed null variant binds as SQL NULL, which accountFrom reads as no security password.
    q.addBindValue(securityHash ? QVariant(*securityHash) : QVariant(QMetaType(QMetaType::QString)));
    // The clock is read once, so an account created as verified has the same creation and
    // verification time.
    const qint64 now = m_clock();
    q.addBindValue(now);
    q.addBindValue(in.emailVerified ? QVariant(now) : QVariant(QMetaType(QMetaType::LongLong)));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    return q.lastInsertId().toLongLong();
}

// Looks in m_byId first and queries the table on a miss. The mutex is not held during the query,
// so two callers that miss together may each read the row.
std::optional<Account> AccountStore::byId(qint64 id) const
{
    {
        const QMutexLocker lock(&m_byIdLock);
        if (const auto known = m_byId.constFind(id); known != m_byId.constEnd())
            return *known;
    }
    static const QString sql = QStringLiteral("SELECT %1 FROM accounts WHERE id = ?").arg(kAccountColumns);
    QSqlQuery &q = m_db.statement(sql);
    q.bindValue(0, id);
    std::optional<Account> found;
    if (q.exec() && q.next())
        found = accountFrom(q);
    // Runs whether or not a row was found. The statement is held by reference, and this keeps its
    // result from staying open after the method returns.
    q.finish();
    const QMutexLocker lock(&m_byIdLock);
    // Unknown ids are not remembered and are queried again each time. At 10000 entries no more are
    // added, which bounds the memory; further accounts are still served from the table.
    if (found && m_db.writes() && m_byId.size() < 10000)
        m_byId.insert(id, *found);
    return found;
}

// Always queries the table and neither reads nor fills m_byId.
std::optional<Account> AccountStore::byEmail(const QString &email) const
{
    static const QString sql = QStringLiteral("SELECT %1 FROM accounts WHERE email = ?").arg(kAccountColumns);
    QSqlQuery &q = m_db.statement(sql);
    q.bindValue(0, canonicalEmail(email));
    std::optional<Account> found;
    if (q.exec() && q.next())
        found = accountFrom(q);
    q.finish();
    return found;
}

// A wrong password, an unknown id and a failed query all give false, so callers cannot tell them
// apart.
bool AccountStore::checkPassword(qint64 id, const QString &password) const
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("SELECT password_hash FROM accounts WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    return secrets::verifyPassword(q.value(0).toString(), password);
}

// Judges the address and password only. The account's status is not looked at, so a caller must
// ask canSignIn or isBlocked itself.
std::optional<Account> AccountStore::signIn(const QString &email, const QString &password) const
{
    std::optional<Account> account = byEmail(email);
    QString hash;
    if (account) {
        QSqlQuery q(m_db.handle());
        q.prepare(QStringLiteral("SELECT password_hash FROM accounts WHERE id = ?"));
        q.addBindValue(account->id);
        if (q.exec() && q.next())
            hash = q.value(0).toString();
    }
    // Without an account there is nothing to compare, yet a hash is verified all the same and its
    // result dropped. Returning at once would make unknown addresses answer visibly faster and so
    // reveal which ones have an account.
    if (hash.isEmpty()) {
        // The decoy is made on first need from a random token and then reused. It is hashed at
        // m_cost, like the passwords this store sets, so that verifying it takes about as long.
        if (m_decoyHash.isEmpty())
            m_decoyHash = secrets::hashPassword(secrets::randomToken(), m_cost).value_or(QString());
        secrets::verifyPassword(m_decoyHash, password);
        return std::nullopt;
    }
    if (!secrets::verifyPassword(hash, password))
        return std::nullopt;
    return account;
}

bool AccountStore::setStatus(qint64 id, const QString &status)
{
    forget();
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE accounts SET status = ? WHERE id = ?"));
    q.addBindValue(textValue(status));
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

bool AccountStore::setCompanyImagePath(qint64 id, const QString &path)
{
    forget();
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE accounts SET company_image_path = ? WHERE id = ?"));
    // A null path is stored as an empty text, which clears the image without writing NULL.
    q.addBindValue(textValue(path));
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

bool AccountStore::setSelectedTemplate(qint64 id, int templateId)
{
    forget();
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE accounts SET selected_template = ? WHERE id = ?"));
    q.addBindValue(templateId);
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

bool AccountStore::setPassword(qint64 id, const QString &password)
{
    forget();
    const auto hash = secrets::hashPassword(password, m_cost);
    // When hashing fails the row is untouched and the old password still works.
    if (!hash)
        return false;
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE accounts SET password_hash = ? WHERE id = ?"));
    q.addBindValue(*hash);
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

// Writes all six columns whatever has changed, so the caller must fill in the fields meant to
// stay; one left empty overwrites the stored value.
bool AccountStore::updateProfile(qint64 id, const ProfileChange &change)
{
    forget();
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE accounts SET name = ?, company_name = ?, address = ?, pincode = ?, "
                             "phone_number = ?, gst_number = ? WHERE id = ?"));
    q.addBindValue(textValue(change.name));
    q.addBindValue(textValue(change.companyName));
    q.addBindValue(textValue(change.address));
    q.addBindValue(textValue(change.pincode));
    q.addBindValue(textValue(change.phoneNumber));
    q.addBindValue(textValue(change.gstNumber));
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

// Once this succeeds hasSecurityPassword reads true, and PageLocks::guards begins to honour the
// account's page flags.
bool AccountStore::setSecurityPassword(qint64 id, const QString &password)
{
    forget();
    const auto hash = secrets::hashPassword(password, m_cost);
    if (!hash)
        return false;
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE accounts SET security_password_hash = ? WHERE id = ?"));
    q.addBindValue(*hash);
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

bool AccountStore::checkSecurityPassword(qint64 id, const QString &password) const
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("SELECT security_password_hash FROM accounts WHERE id = ?"));
    q.addBindValue(id);
    // An account with no security password fails here for any input, before a hash is verified.
    if (!q.exec() || !q.next() || q.value(0).toString().isEmpty())
        return false;
    return secrets::verifyPassword(q.value(0).toString(), password);
}

// The flags are stored as given, without checking their text. PageLocks::flagOn later takes "yes"
// as on and anything else as off.
bool AccountStore::setPageSecurity(qint64 id, const QString &profitLoss, const QString &expense, const QString &sales)
{
    forget();
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE accounts SET can_view_profitloss = ?, can_view_expense = ?, can_view_sales = ? "
                             "WHERE id = ?"));
    q.addBindValue(textValue(profitLoss));
    q.addBindValue(textValue(expense));
    q.addBindValue(textValue(sales));
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

bool AccountStore::markEmailVerified(qint64 id)
{
    forget();
    QSqlQuery q(m_db.handle());
    // COALESCE keeps the first verification time, so a repeated call succeeds without moving the
    // date.
    q.prepare(QStringLiteral("UPDATE accounts SET email_verified_at = COALESCE(email_verified_at, ?) WHERE id = ?"));
    q.addBindValue(m_clock());
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

// Category and status change in one statement, so canSignIn never sees the one without the other.
// The category is trimmed and lowercased just as in create.
bool AccountStore::completeRegistration(qint64 id, const QString &category)
{
    forget();
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE accounts SET category = ?, status = 'active' WHERE id = ?"));
    q.addBindValue(textValue(category.trimmed().toLower()));
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

// Lets a repeated sign-up overwrite the details of an account whose address is not yet verified.
// The e-mail, category, status and GST number keep their stored values.
bool AccountStore::replaceRegistration(qint64 id, const NewAccount &in)
{
    forget();
    const auto hash = secrets::hashPassword(in.password, m_cost);
    if (!hash)
        return false;
    QSqlQuery q(m_db.handle());
    // The test for NULL is part of the UPDATE, so an account verified in the meantime matches no
    // row, keeps its password and makes this return false.
    q.prepare(QStringLiteral("UPDATE accounts SET password_hash = ?, name = ?, company_name = ?, address = ?, "
                             "pincode = ?, phone_number = ? WHERE id = ? AND email_verified_at IS NULL"));
    q.addBindValue(*hash);
    q.addBindValue(textValue(in.name));
    q.addBindValue(textValue(in.companyName));
    q.addBindValue(textValue(in.address));
    q.addBindValue(textValue(in.pincode));
    q.addBindValue(textValue(in.phoneNumber));
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

int AccountStore::count() const
{
    QSqlQuery q(m_db.handle());
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM accounts")) && q.next())
        return q.value(0).toInt();
    // A failed query also gives 0, so 0 does not prove that the table is empty.
    return 0;
}

}  // namespace tessa::backend
