#pragma once
#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;

// Bytes kept by key for the session (the files the picture store fetched),
// bounded in bytes, the least recently read leaving first. They are kept in a
// file of their own that has no name where the system allows it (removed with
// the process however it ends), not in the program's memory: they were small
// blocks made while a screen was open, each holding heap pages among what the
// screen had freed long after it closed. Where no such file can be made in
// `folder`, they are kept in memory.
class KeptFiles
{
public:
    explicit KeptFiles(qsizetype maxBytes, QString folder = QDir::tempPath());
    ~KeptFiles();
    KeptFiles(const KeptFiles &) = delete;
    KeptFiles &operator=(const KeptFiles &) = delete;

    bool contains(const QString &key) const { return m_spans.contains(key); }
    // Keeps a copy, the least read leaving until it fits; false where it is
    // larger than the bound or could not be written.
    bool insert(const QString &key, const QByteArray &bytes);
    // The bytes kept under `key` (now the most recently read), if any.
    std::optional<QByteArray> read(const QString &key);
    void remove(const QString &key);
    // Everything goes, the file's bytes too.
    void clear();

    qsizetype count() const { return m_spans.size(); }
    qsizetype keptBytes() const { return m_live; }
    // Where they are: a file (true) or memory.
    bool onDisk() const { return m_onDisk; }
    // What the file (or memory) spans, kept bytes and those let go of.
    qint64 spanned() const { return m_end; }

private:
    struct Span
    {
        qint64 at = 0;
        qsizetype size = 0;
        quint64 readAt = 0;
    };
    std::unique_ptr<QIODevice> made() const;
    bool write(QIODevice &to, qint64 at, const QByteArray &bytes) const;
    void leaveLeastRead(qsizetype room);
    void compactWhenMostlyGone();

    qsizetype m_max;
    QString m_folder;
    std::unique_ptr<QIODevice> m_device;
    bool m_onDisk = false;
    QHash<QString, Span> m_spans;
    qsizetype m_live = 0;
    qint64 m_end = 0;
    quint64 m_reads = 0;
};
