#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

struct sqlite3_stmt;

namespace tessa::backend {

// One SQLite connection with the schema brought up to date on open.
// Later features add their tables as new steps at the end of the list of
// migrations in database.cpp; a step that has run is never changed.
class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // `path` is a file (its folder is created) or ":memory:".
    bool open(const QString &path, QString *error = nullptr);
    bool isOpen() const;
    // The calling thread's connection: a reader's where the thread opened
    // one (openReader), else the one open() made.
    QSqlDatabase handle() const;
    // A statement of this connection, compiled on its first use and kept, so
    // the calls every request makes are not compiled again each time. Bind
    // by position (bindValue(0, ...)); read it to its end or finish() it
    // before the same text is used again.
    QSqlQuery &statement(const QString &sql);

    // Many rows read through SQLite's own calls on the calling thread's
    // connection: QtSql copies every value of every row into a variant on the
    // way, six times SQLite's own time for a list of 100,000 records. The
    // statement is compiled on its first use and kept with the connection
    // (one already being read, inside another's reading, is compiled anew for
    // this one); binds and columns count from 0, as QSqlQuery's. The
    // statement is reset as this goes, ending its reading.
    class Rows {
    public:
        Rows(Database &db, const QString &sql);
        ~Rows();
        Rows(const Rows &) = delete;
        Rows &operator=(const Rows &) = delete;
        void bind(int at, qint64 value);
        void bind(int at, const QString &text);
        // The next row; false at the end or when the statement did not compile.
        bool next();
        qint64 integer(int column) const;
        bool isNull(int column) const;
        // A column's bytes, valid until the next row.
        QByteArrayView bytes(int column) const;

    private:
        sqlite3_stmt *m_statement = nullptr;
        bool m_own = false; // compiled for this reading alone
    };

    int schemaVersion() const;

    // The month of a record's date under `key` ("yyyy-MM-" of its text), as
    // the store's month indexes hold it: a query naming it so, with its kind
    // as a literal and only live records, is answered from the index.
    static QString monthOf(QStringView key);

    // A connection of the calling thread's own to the same file, for the
    // calls that only read, answered beside the others: it refuses every
    // write, so a call taken for a reader's by mistake fails instead of
    // writing past the one-writer-at-a-time order. Not for ":memory:" (a
    // second connection would see another, empty store). Closed by
    // closeReader on the same thread.
    bool openReader(QString *error = nullptr);
    // As a reader's, but it writes: the calls that write are answered on a
    // thread of their own, so the thread serving the connections never waits
    // for one. Closed by closeReader.
    // Its commits leave the log's pages for checkpointLog: a call that added
    // many is answered before they are copied back into the file.
    bool openWriter(QString *error = nullptr);
    // On the writer's thread, between calls: the log's pages copied back as
    // far as no reader still needs them.
    void checkpointLog();
    // Before any reader or the writer opens: the whole log copied back into
    // the file and emptied, and the file synced, so that neither what a
    // start wrote nor pages still on their way to the disk are left for the
    // first call's copy back (after a fill of 100,000 records a kind that
    // sync held the writer, and every write behind it, 0.75 s).
    void emptyLog();
    void closeReader();
    bool isFile() const;
    // False on a reader's thread: a call there that must write answers
    // Router::writeAlone() instead.
    bool writes() const;
    struct Reader; // (database.cpp)

    // The writes made while one lives reach the file together as it ends:
    // a call that adds thousands of records waits for the disk once, not
    // once for each. Nested ones join the outermost.
    class Batch {
    public:
        explicit Batch(Database &db);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        QSqlDatabase m_handle;
        int *m_depth = nullptr; // the connection's open batches; none on a reader
        bool m_began = false;
    };

    // On a reader's thread, the reads made while one lives see one state of
    // the store, whatever is written meanwhile; elsewhere it does nothing.
    class Snapshot {
    public:
        explicit Snapshot(Database &db);
        ~Snapshot();
        Snapshot(const Snapshot &) = delete;
        Snapshot &operator=(const Snapshot &) = delete;

    private:
        QSqlDatabase m_reader;
    };

    // Small key/value table for facts about the store itself.
    QString meta(const QString &key) const;
    bool setMeta(const QString &key, const QString &value);

private:
    bool migrate(QString *error);
    bool openOwn(bool writing, QString *error);

    Reader *reader() const;

    QString m_connectionName;
    QString m_path;
    QSqlDatabase m_handle;
    QHash<QString, QSqlQuery> m_statements;
    QHash<QString, sqlite3_stmt *> m_rows; // Rows' statements of the connection open() made
    int m_batches = 0;
};

}  // namespace tessa::backend
