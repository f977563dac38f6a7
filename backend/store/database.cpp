/*
 * Opens the SQLite store, brings its schema up to date and gives each thread the connection it
 * should use. The thread that calls open works on the main connection; another thread may open its
 * own reader or writer, and from then on handle, statement, Rows, Batch and Snapshot pick that one
 * by themselves. Prepared statements are kept per connection in two caches, one of Qt queries and
 * one of raw SQLite statements, and both must be emptied before their connection closes. open has
 * to succeed on a file before a thread can open a connection of its own, and closeReader must run
 * on the thread that opened it.
 */
#include "store/database.h"
#include "store/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <memory>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tessa::backend {

namespace {

// An index of a kind's live records by owner and the month of their date
// under `key`: a month's figures pick their records from it, not from every
// record of the kind.
QString monthIndex(const char *kind, const char *key)
{
    // SQLite uses an index on an expression only when the query holds the same expression, and a
    // partial one only when the query's conditions imply its WHERE. A query therefore has to take
    // the month from monthOf and name the kind and "deleted_at IS NULL" itself.
    return QStringLiteral("CREATE INDEX records_month_%1 ON records(owner_id, %2) WHERE kind = '%1' AND deleted_at IS NULL")
        .arg(QLatin1String(kind), Database::monthOf(QString::fromLatin1(key)));
}

// Each entry is one schema version; the statements of a step run in one
// transaction.
const QList<QStringList> &migrations()
{
    // The entry at index n takes a database from version n to n + 1. A database already past an
    // entry never runs it again, so a schema change belongs in a new entry at the end; an edit to
    // an old one would reach only databases that have not got that far.
    static const QList<QStringList> steps = {
        // 1: accounts, sessions, business records.
        {
            QStringLiteral(R"(CREATE TABLE meta (
                key TEXT PRIMARY KEY,
                value TEXT NOT NULL))"),
            QStringLiteral(R"(CREATE TABLE accounts (
                id INTEGER PRIMARY KEY AUTOINCREMENT,
                email TEXT NOT NULL UNIQUE COLLATE NOCASE,
                password_hash TEXT NOT NULL,
                name TEXT NOT NULL DEFAULT '',
                category TEXT NOT NULL DEFAULT '',
                status TEXT NOT NULL DEFAULT 'active',
                company_name TEXT NOT NULL DEFAULT '',
                company_image_path TEXT NOT NULL DEFAULT '',
                phone_number TEXT NOT NULL DEFAULT '',
                address TEXT NOT NULL DEFAULT '',
                pincode TEXT NOT NULL DEFAULT '',
                gst_number TEXT NOT NULL DEFAULT '',
                selected_template INTEGER NOT NULL DEFAULT 1,
                app_update TEXT NOT NULL DEFAULT '',
                new_update TEXT NOT NULL DEFAULT '',
                can_view_profitloss TEXT NOT NULL DEFAULT '',
                can_view_expense TEXT NOT NULL DEFAULT '',
                can_view_sales TEXT NOT NULL DEFAULT '',
                security_password_hash TEXT,
                created_at INTEGER NOT NULL))"),
            QStringLiteral(R"(CREATE TABLE sessions (
                token_hash TEXT PRIMARY KEY,
                account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
                created_at INTEGER NOT NULL,
                expires_at INTEGER NOT NULL))"),
            QStringLiteral("CREATE INDEX sessions_by_account ON sessions(account_id)"),
            QStringLiteral(R"(CREATE TABLE records (
                id INTEGER PRIMARY KEY AUTOINCREMENT,
                owner_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
                kind TEXT NOT NULL,
                data TEXT NOT NULL,
                created_at INTEGER NOT NULL,
                updated_at INTEGER NOT NULL,
                deleted_at INTEGER))"),
            QStringLiteral("CREATE INDEX records_by_owner_kind ON records(owner_id, kind, deleted_at)"),
        },
        // 2: registration, one-time codes, password reset, referrals, block reasons.
        {
            // Accounts made before this step count as verified.
            QStringLiteral("ALTER TABLE accounts ADD COLUMN email_verified_at INTEGER"),
            QStringLiteral("UPDATE accounts SET email_verified_at = created_at"),
            // Short-lived tokens of the steps before sign-in: a registration
            // ("register", "complete") at one stage, or a password reset.
            QStringLiteral(R"(CREATE TABLE flow_tokens (
                token_hash TEXT PRIMARY KEY,
                account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
                flow TEXT NOT NULL,
                stage TEXT NOT NULL,
                created_at INTEGER NOT NULL,
                expires_at INTEGER NOT NULL))"),
            QStringLiteral("CREATE INDEX flow_tokens_by_account ON flow_tokens(account_id, flow)"),
            // Keyed by address, not account: a reset asked for an unknown
            // address behaves exactly like one for a known address.
            QStringLiteral(R"(CREATE TABLE one_time_codes (
                email TEXT NOT NULL COLLATE NOCASE,
                purpose TEXT NOT NULL,
                code_hash TEXT NOT NULL,
                created_at INTEGER NOT NULL,
                expires_at INTEGER NOT NULL,
                failures INTEGER NOT NULL DEFAULT 0,
                locked_until INTEGER NOT NULL DEFAULT 0,
                PRIMARY KEY (email, purpose)))"),
            QStringLiteral(R"(CREATE TABLE referral_codes (
                account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
                code TEXT NOT NULL UNIQUE COLLATE NOCASE))"),
            QStringLiteral("INSERT INTO referral_codes(account_id, code) "
                           "SELECT id, upper(hex(randomblob(4))) FROM accounts WHERE category <> ''"),
            QStringLiteral(R"(CREATE TABLE referrals (
                account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
                referrer_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
                code TEXT NOT NULL,
                created_at INTEGER NOT NULL,
                applied_at INTEGER))"),
            QStringLiteral(R"(CREATE TABLE block_reasons (
                account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
                title TEXT NOT NULL DEFAULT '',
                description TEXT NOT NULL DEFAULT '',
                blocked_at INTEGER NOT NULL,
                image1 TEXT NOT NULL DEFAULT '',
                image2 TEXT NOT NULL DEFAULT '',
                image3 TEXT NOT NULL DEFAULT ''))"),
        },
        // 3: businesses a user refers by name, phone and e-mail address.
        {
            QStringLiteral(R"(CREATE TABLE business_referrals (
                id INTEGER PRIMARY KEY AUTOINCREMENT,
                referrer_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
                referee_name TEXT NOT NULL,
                referee_email TEXT NOT NULL COLLATE NOCASE,
                referee_phone TEXT NOT NULL,
                status TEXT NOT NULL DEFAULT 'pending',
                created_at INTEGER NOT NULL,
                onboarded_at INTEGER,
                emailed_at INTEGER))"),
            QStringLiteral("CREATE INDEX business_referrals_by_referrer ON business_referrals(referrer_id)"),
            QStringLiteral("CREATE INDEX business_referrals_by_email ON business_referrals(referee_email)"),
        },
        // 4: uploaded files written and not yet named by a stored record.
        {
            QStringLiteral(R"(CREATE TABLE pending_uploads (
                path TEXT PRIMARY KEY,
                name TEXT NOT NULL,
                created_at INTEGER NOT NULL))"),
        },
        // 5: the kinds read a month at a time, by the month of their date.
        {
            monthIndex("fee_receipt", "date"),
            monthIndex("hotel_bill", "date"),
            monthIndex("invoice", "date"),
            monthIndex("sale", "sale_date"),
            monthIndex("expense", "payment_date"),
            monthIndex("salary", "created_at"),
            monthIndex("book_issue", "return_date"),
        },
    };
    return steps;
}

bool exec(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

// SQLite keeps both settings per connection and leaves foreign keys off by default. A connection
// that skipped this would not carry out the ON DELETE CASCADE rules of the tables.
bool prepareConnection(QSqlDatabase &db, QString *error)
{
    // Readers beside a writer wait a little for a checkpoint instead of failing.
    return exec(db, QStringLiteral("PRAGMA foreign_keys = ON"), error)
           && exec(db, QStringLiteral("PRAGMA busy_timeout = 5000"), error);
}

}  // namespace

// A thread's own connection; statements are kept per connection.
struct Database::Reader {
    QString name;
    QSqlDatabase handle;
    // Qt queries handed out by statement(), by their SQL text.
    QHash<QString, QSqlQuery> statements;
    // Raw statements kept by Rows, by their SQL text; they are finalized by hand, as nothing else
    // owns them.
    QHash<QString, sqlite3_stmt *> rows;
    // False for a connection set to query_only; true for a thread's own writer.
    bool writes = false;
    // How many Batch objects are open on this connection; only the outermost one begins and
    // commits.
    int batches = 0;
};

namespace {

// The readers the calling thread opened, by the store they read.
thread_local QHash<const Database *, Database::Reader *> t_readers;

// SQLite's own handle of a connection QtSql opened (its driver is SQLite's, linked as this is).
sqlite3 *sqliteOf(const QSqlDatabase &db)
{
    // The driver hands its handle out inside a QVariant. The type name is checked before the cast,
    // so a driver of another kind gives null instead of a misread pointer. The handle still
    // belongs to the Qt connection and must not be closed here.
    const QVariant v = db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// Finalized before their connection closes: a statement left open keeps it from closing.
void finalizeAll(QHash<QString, sqlite3_stmt *> &rows)
{
    for (sqlite3_stmt *statement : std::as_const(rows))
        sqlite3_finalize(statement);
    rows.clear();
}

}  // namespace

// Qt's connection names are shared by the whole process, and adding a name again replaces the
// connection that had it. The UUID keeps two stores apart.
Database::Database()
    : m_connectionName(QStringLiteral("tessa-backend-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

Database::~Database()
{
    // Queries, raw statements and the handle's copy go first, because Qt wants nothing to use a
    // connection when removeDatabase drops it. The name is missing when open never got as far as
    // adding it.
    m_statements.clear();
    finalizeAll(m_rows);
    m_handle = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

// Prepares the folder, connects, sets up the connection and the log, restricts the files and then
// migrates. The first step that fails ends it with false, so the schema is touched only when all
// the others succeeded.
bool Database::open(const QString &path, QString *error)
{
    if (path != QLatin1String(":memory:")) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir(folder).exists() && !PrivateFiles::makeFolder(folder)) {
            if (error)
                *error = QStringLiteral("cannot create folder %1").arg(folder);
            return false;
        }
    }
    // Opening again under the same name replaces the old connection, so statements prepared on it
    // have to go first.
    m_statements.clear();
    finalizeAll(m_rows);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_handle = db;
    db.setDatabaseName(path);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    m_path = path;
    if (!prepareConnection(db, error))
        return false;
    // Write-ahead logging lets readers go on while one connection writes, which the threads' own
    // connections rely on. An in-memory database cannot use it.
    if (path != QLatin1String(":memory:") && !exec(db, QStringLiteral("PRAGMA journal_mode = WAL"), error))
        return false;
    // The accounts' hashes, sessions and records: the owner's only, journal included.
    if (path != QLatin1String(":memory:")) {
        for (const QString &file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
            if (!PrivateFiles::restrict(file)) {
                if (error)
                    *error = QStringLiteral("cannot make %1 private").arg(file);
                return false;
            }
        }
    }
    return migrate(error);
}

bool Database::isOpen() const
{
    // Past the name check this asks about the calling thread's own connection if it has one,
    // otherwise about the main one.
    return QSqlDatabase::contains(m_connectionName) && handle().isOpen();
}

// Null means that the calling thread has no connection of its own and works on the main one.
Database::Reader *Database::reader() const
{
    return t_readers.isEmpty() ? nullptr : t_readers.value(this);
}

QSqlDatabase Database::handle() const
{
    if (Reader *r = reader())
        return r->handle;
    return m_handle;
}

// A second connection to ":memory:" would see a separate, empty database, so only a store in a
// file can have readers. m_path is set once the connection has opened.
bool Database::isFile() const
{
    return !m_path.isEmpty() && m_path != QLatin1String(":memory:");
}

bool Database::writes() const
{
    const Reader *r = reader();
    return !r || r->writes;
}

bool Database::openReader(QString *error)
{
    return openOwn(false, error);
}

bool Database::openWriter(QString *error)
{
    return openOwn(true, error);
}

// A thread has at most one connection of its own per store. Asking again for the same kind
// succeeds without opening anything; asking for the other kind answers false and leaves error
// alone, and closeReader must come first.
bool Database::openOwn(bool writing, QString *error)
{
    if (Reader *r = reader())
        return r->writes == writing;
    if (!isFile() || !isOpen()) {
        if (error)
            *error = QStringLiteral("a reader needs the store open in a file");
        return false;
    }
    auto r = std::make_unique<Reader>();
    r->name = m_connectionName + (writing ? QStringLiteral("-writer-") : QStringLiteral("-reader-"))
              + QUuid::createUuid().toString(QUuid::WithoutBraces);
    r->writes = writing;
    r->handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), r->name);
    r->handle.setDatabaseName(m_path);
    // The writer's commits no longer copy the log back by themselves, so checkpointLog has to be
    // called or the log keeps growing. A reader gets query_only, which makes SQLite refuse writes
    // on it.
    bool ready = r->handle.open() && prepareConnection(r->handle, error)
                 && exec(r->handle, writing ? QStringLiteral("PRAGMA wal_autocheckpoint = 0") : QStringLiteral("PRAGMA query_only = ON"), error)
                 // The writer's commits reach the disk with the log's copy back after the call is answered
                 // (checkpointLog syncs the log first), not inside each commit.
                 && (!writing || exec(r->handle, QStringLiteral("PRAGMA synchronous = NORMAL"), error));
    if (!ready) {
        if (error && error->isEmpty())
            *error = r->handle.lastError().text();
        r->handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(r->name);
        return false;
    }
    // From here the map holds the Reader, and closeReader takes it back.
    t_readers.insert(this, r.release());
    return true;
}

// Does nothing on a thread without its own writer. PASSIVE copies what it can without waiting for
// other connections; what is left stays in the log for a later call.
void Database::checkpointLog()
{
    if (Reader *r = reader(); r && r->writes)
        QSqlQuery(r->handle).exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

// Unlike checkpointLog this works on the main connection, so it belongs to the thread that called
// open. TRUNCATE waits for other connections within the busy timeout and cuts the log file to zero
// length.
void Database::emptyLog()
{
    if (!isFile() || !isOpen())
        return;
    QSqlQuery(m_handle).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
#ifdef Q_OS_UNIX
    // The file's pages still on their way to the disk (a fill just before the
    // start: a gigabyte) go now, not in the sync of the first call's copy back.
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly))
        ::fsync(file.handle());
#endif
}

void Database::closeReader()
{
    // Taking the entry out of the map first makes a second call, or one on a thread without a
    // reader, do nothing.
    std::unique_ptr<Reader> r(t_readers.take(this));
    if (!r)
        return;
    // Copied because the Reader is gone by the time the connection is removed. Its handle must be
    // gone too, or Qt would still count the connection as in use.
    const QString name = r->name;
    r->statements.clear();
    finalizeAll(r->rows);
    r->handle.close();
    r.reset();
    QSqlDatabase::removeDatabase(name);
}

// Prepares a text once per connection and afterwards hands out the same query. Asking for a text
// again ends the reading still going on under it, so nested loops need different texts. The
// reference points into the hash and may move when a new text is added, so finish with it before
// asking for another.
QSqlQuery &Database::statement(const QString &sql)
{
    Reader *r = reader();
    QHash<QString, QSqlQuery> &statements = r ? r->statements : m_statements;
    auto it = statements.find(sql);
    if (it == statements.end()) {
        QSqlQuery query(r ? r->handle : m_handle);
        query.setForwardOnly(true);
        query.prepare(sql); // a text that does not compile fails on every exec
        it = statements.insert(sql, query);
    }
    it->finish();
    return *it;
}

// Borrows the kept statement for the text, or prepares one. If there is no handle or the text does
// not compile, m_statement stays null: bind then does nothing and next answers false, just as for
// an empty result.
Database::Rows::Rows(Database &db, const QString &sql)
{
    Reader *r = db.reader();
    sqlite3 *handle = sqliteOf(r ? r->handle : db.m_handle);
    if (!handle)
        return;
    QHash<QString, sqlite3_stmt *> &kept = r ? r->rows : db.m_rows;
    auto it = kept.find(sql);
    // A busy statement is still being stepped by another Rows, for example an outer loop over the
    // same text. Sharing it would upset that reading, so the inner one prepares a statement of its
    // own and finalizes it at the end.
    if (it != kept.end() && !sqlite3_stmt_busy(*it)) {
        m_statement = *it;
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        return;
    }
    if (it == kept.end())
        kept.insert(sql, m_statement);
    else
        m_own = true;
}

Database::Rows::~Rows()
{
    if (!m_statement)
        return;
    if (m_own) {
        sqlite3_finalize(m_statement);
        return;
    }
    // A kept statement goes back reset and without values, so the next user does not inherit them.
    // A Rows must therefore end before closeReader finalizes the kept statements.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void Database::Rows::bind(int at, qint64 value)
{
    // Callers count parameters from 0, SQLite from 1: at = 0 fills the first question mark.
    if (m_statement)
        sqlite3_bind_int64(m_statement, at + 1, value);
}

void Database::Rows::bind(int at, const QString &text)
{
    if (!m_statement)
        return;
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because utf8 is gone when
    // this returns.
    sqlite3_bind_text(m_statement, at + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// False means the end or an error alike. The statement has been reset by then, so a further call
// would run the query again from its first row; stop at the first false.
bool Database::Rows::next()
{
    if (m_statement && sqlite3_step(m_statement) == SQLITE_ROW)
        return true;
    if (m_statement)
        sqlite3_reset(m_statement); // the reading ends here: its snapshot is let go
    return false;
}

// Like isNull and bytes, this is valid only after next() answered true. Columns count from 0, as
// in SQLite.
qint64 Database::Rows::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

bool Database::Rows::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

// The view points into SQLite's own memory and holds only until the next step or reset; copy the
// bytes to keep them. The blob is fetched before its length, the order SQLite advises, since
// fetching may convert the value.
QByteArrayView Database::Rows::bytes(int column) const
{
    const void *data = sqlite3_column_blob(m_statement, column);
    return QByteArrayView(static_cast<const char *>(data), sqlite3_column_bytes(m_statement, column));
}

// The first eight characters of the date: "2024-05-17" gives "2024-05-". The migrations build
// their indexes from this same text, so changing it would leave existing databases with indexes
// that queries no longer match, until a new step rebuilds them. The key becomes part of the SQL
// itself, as an index expression takes no parameters.
QString Database::monthOf(QStringView key)
{
    return QStringLiteral("substr(json_extract(data, '$.\"%1\"'), 1, 8)").arg(key);
}

// A new database file answers 0, so it gets all the steps; -1 means the version could not be read.
int Database::schemaVersion() const
{
    QSqlQuery query(handle());
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        return query.value(0).toInt();
    return -1;
}

bool Database::migrate(QString *error)
{
    QSqlDatabase db = handle();
    const QList<QStringList> &steps = migrations();
    // A database at version 3 runs the entries at index 3 and 4 and ends at 5. One at the newest
    // version or beyond skips the loop and is left as it is.
    for (int version = schemaVersion(); version < steps.size(); ++version) {
        if (version < 0) {
            if (error)
                *error = QStringLiteral("cannot read the schema version");
            return false;
        }
        db.transaction();
        for (const QString &sql : steps.at(version)) {
            if (!exec(db, sql, error)) {
                db.rollback();
                return false;
            }
        }
        // PRAGMA takes no bound parameters; the value is our own integer.
        if (!exec(db, QStringLiteral("PRAGMA user_version = %1").arg(version + 1), error)) {
            db.rollback();
            return false;
        }
        if (!db.commit()) {
            if (error)
                *error = db.lastError().text();
            return false;
        }
    }
    return true;
}

// A missing key and a failed query both give a null string.
QString Database::meta(const QString &key) const
{
    QSqlQuery query(handle());
    query.prepare(QStringLiteral("SELECT value FROM meta WHERE key = ?"));
    query.addBindValue(key);
    if (query.exec() && query.next())
        return query.value(0).toString();
    return {};
}

bool Database::setMeta(const QString &key, const QString &value)
{
    QSqlQuery query(handle());
    query.prepare(QStringLiteral("INSERT INTO meta(key, value) VALUES(?, ?) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
    query.addBindValue(key);
    query.addBindValue(value);
    return query.exec();
}

// Gathers the writes made during its life into one transaction. In nested batches the count goes
// 0, 1, 2 and back: only the step from 0 begins and only the return to 0 commits, so the inner
// writes are committed with the outer ones.
Database::Batch::Batch(Database &db)
{
    Reader *r = db.reader();
    if (r && !r->writes)
        return; // nothing to gather: the reader writes nothing
    m_handle = r ? r->handle : db.m_handle;
    m_depth = r ? &r->batches : &db.m_batches;
    if ((*m_depth)++ == 0)
        m_began = m_handle.transaction();
}

Database::Batch::~Batch()
{
    // Leaving the scope early commits too, as a Batch has no rollback. If the transaction never
    // began there is nothing to commit here. The count may live in the thread's Reader, so a Batch
    // has to end before closeReader.
    if (m_depth && --*m_depth == 0 && m_began)
        m_handle.commit();
}

// Lets several queries on a reader see one state of the data: SQLite fixes the view at the first
// read after BEGIN and keeps it until COMMIT. On a writing connection it does nothing. Use one at
// a time per reader, since SQLite does not nest BEGIN and an inner COMMIT would end the outer
// view.
Database::Snapshot::Snapshot(Database &db)
{
    if (Reader *r = db.reader(); r && !r->writes) {
        m_reader = r->handle;
        QSqlQuery(m_reader).exec(QStringLiteral("BEGIN"));
    }
}

Database::Snapshot::~Snapshot()
{
    if (m_reader.isValid())
        QSqlQuery(m_reader).exec(QStringLiteral("COMMIT"));
}

}  // namespace tessa::backend
