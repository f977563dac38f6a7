#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What a spreadsheet import has sent, noted in the program's local state as
// it goes (a line a step, written at once), so that a workbook brought again
// after a crash or a closed screen is known: its rows already stored are
// left out, and those that went without an answer are named as possibly
// stored. Rows are known by their values as read, as digests only.
class ImportJournal
{
public:
    // The journal of one import: `scope` names the service, the account and
    // what is imported.
    explicit ImportJournal(const QString &scope);

    // Where journals are kept (the program's local data; tests set a folder
    // of their own, "" for the default).
    static QString folder();
    static void setFolder(const QString &folder);
    // A row's key: a digest of its values as read, in their order.
    static QByteArray keyOf(const QStringList &values);

    // What is known of each key, in order; a key given twice is two rows,
    // each matched to a row of its own noted before.
    enum class Known { No, Stored, Sent };
    QList<Known> lookup(const QList<QByteArray> &keys) const;

    // These rows go out now; then each is stored, or surely not (refused).
    // A row with neither stays "sent" for good.
    void sending(const QList<QByteArray> &keys);
    void stored(const QByteArray &key);
    void notStored(const QByteArray &key);

    // Notes older than this are forgotten.
    static constexpr qint64 kKeptMs = 30LL * 24 * 3600 * 1000;

private:
    void append(char step, const QList<QByteArray> &keys);
    // Rewrites the file without what is forgotten, when that is most of it.
    void compact() const;

    QString m_path;
    QHash<QByteArray, int> m_open; // sent by this journal, no outcome yet
};
