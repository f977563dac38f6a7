// Zip archives with QuaZip, loaded the first time a workbook is read or written.
#include "zip_archive.h"
#include "hand_off.h"

#include <quazip.h>
#include <quazipfile.h>

#include <cstring>
#include <thread>
#include <type_traits>

namespace {

// Closes an entry read to its end; false when its bytes do not match the
// CRC-32 the archive records (the unzipper checks it only here).
bool closeChecked(QuaZipFile &file)
{
    file.close();
    return file.getZipError() == UNZ_OK;
}

// A large entry (a sheet of thousands of rows) is inflated a few chunks ahead
// on a thread of its own: the reader's work on the markup and the inflating
// (with its checksum) then take two processors, not one after the other.
// Started at the first read, so an entry refused by its recorded size is
// never inflated; at most kAhead chunks wait unread.
class ReadAhead
{
public:
    static constexpr qint64 kChunk = 256 * 1024;
    static constexpr std::size_t kAhead = 4;

    explicit ReadAhead(QuaZipFile &file) : m_file(file) {}
    ~ReadAhead()
    {
        m_ready.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    qint64 read(char *data, qint64 max)
    {
        if (!m_thread.joinable())
            m_thread = std::thread([this] { inflate(); });
        qint64 given = 0;
        while (given < max) {
            if (m_offset == m_current.size()) {
                std::optional<QByteArray> next = m_ready.take();
                if (!next) {
                    // The entry's end, or what it could not inflate past.
                    m_drained = true;
                    return given == 0 && m_failed ? -1 : given;
                }
                if (m_current.capacity() >= kChunk)
                    m_spare.give(std::move(m_current)); // its pages are kept for a chunk to come
                m_current = std::move(*next);
                m_offset = 0;
            }
            const qint64 n = std::min<qint64>(max - given, m_current.size() - m_offset);
            std::memcpy(data + given, m_current.constData() + m_offset, size_t(n));
            m_offset += n;
            given += n;
        }
        return given;
    }
    bool atEnd() const { return m_offset == m_current.size() && m_ready.drained(); }
    // Once every chunk was taken: the entry inflated to its end and matched its CRC-32.
    bool checksumMatches() const { return m_drained && m_clean; }

private:
    void inflate()
    {
        for (;;) {
            QByteArray chunk = m_spare.tryTake().value_or(QByteArray());
            chunk.resize(kChunk);
            const qint64 n = m_file.read(chunk.data(), kChunk);
            const bool clean = m_file.getZipError() == UNZ_OK;
            if (n > 0) {
                chunk.truncate(n);
                if (!m_ready.give(std::move(chunk)))
                    return; // the reader wants no more
            }
            if (n <= 0 || !clean) {
                // Read by the reader once it has taken every chunk (after end()).
                m_failed = n < 0;
                // Closing an entry read to its end compares its CRC-32.
                m_clean = clean && n == 0 && m_file.atEnd() && closeChecked(m_file);
                m_ready.end();
                return;
            }
        }
    }

    QuaZipFile &m_file;
    HandOff<QByteArray> m_ready{kAhead}; // inflated, not yet read
    // Read, to be filled again. Never full: no more chunks than these exist.
    HandOff<QByteArray> m_spare{kAhead + 2};
    bool m_failed = false; // the inflating ended on an error
    bool m_clean = true;   // the unzipper found nothing wrong
    // The reading thread's.
    bool m_drained = false; // it has taken all the inflating gave
    QByteArray m_current;
    qsizetype m_offset = 0;
    std::thread m_thread; // started by the first read
};

class QuaZipEntry final : public ZipArchive::Entry
{
public:
    // Below this much a thread of its own costs more than it saves.
    static constexpr qint64 kReadAheadFrom = 1 << 20;

    explicit QuaZipEntry(QuaZip *zip) : m_file(zip) {}
    ~QuaZipEntry() override
    {
        m_ahead.reset(); // its thread is done with the file before it closes
        if (m_file.isOpen())
            m_file.close();
    }
    bool open()
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        // Asked once: the unzipper reads it from the archive's directory,
        // which the inflating thread must then have to itself.
        m_size = m_file.usize();
        if (m_size >= kReadAheadFrom)
            m_ahead = std::make_unique<ReadAhead>(m_file);
        return true;
    }
    qint64 recordedSize() const override { return m_size; }
    qint64 read(char *data, qint64 max) override
    {
        if (m_ahead)
            return m_ahead->read(data, max);
        return m_file.isOpen() ? m_file.read(data, max) : 0;
    }
    bool atEnd() const override { return m_ahead ? m_ahead->atEnd() : !m_file.isOpen() || m_file.atEnd(); }
    bool checksumMatches() override
    {
        if (m_ahead)
            return m_ahead->checksumMatches();
        if (!m_file.isOpen())
            return m_matched;
        m_matched = m_file.getZipError() == UNZ_OK && m_file.atEnd() && closeChecked(m_file);
        return m_matched;
    }

private:
    QuaZipFile m_file;
    qint64 m_size = 0;
    bool m_matched = false; // once closed by checksumMatches()
    std::unique_ptr<ReadAhead> m_ahead;
};

class QuaZipReader final : public ZipArchive::Reader
{
public:
    explicit QuaZipReader(const QString &path) : m_zip(path) {}
    bool openArchive() { return m_zip.open(QuaZip::mdUnzip); }
    QStringList names() const override { return m_zip.getFileNameList(); }
    std::unique_ptr<ZipArchive::Entry> open(const QString &name) override
    {
        if (!m_zip.setCurrentFile(name))
            return nullptr;
        auto entry = std::make_unique<QuaZipEntry>(&m_zip);
        if (!entry->open())
            return nullptr;
        return entry;
    }

private:
    QuaZip m_zip;
};

} // namespace

extern "C" Q_DECL_EXPORT ZipArchive::Reader *tessarivolund_zip_open(const QString &path)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_zip_open), ZipArchive::Open>);
    auto reader = std::make_unique<QuaZipReader>(path);
    return reader->openArchive() ? reader.release() : nullptr;
}

extern "C" Q_DECL_EXPORT ZipArchive::Written tessarivolund_zip_write(const QString &path,
                                                                    const QList<QPair<QString, QByteArray>> &entries)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_zip_write), ZipArchive::Write>);
    using ZipArchive::Written;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return Written::NotCreated;
    for (const auto &[name, data] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(data) != data.size()) {
            zip.close();
            return Written::NotWritten;
        }
        file.close();
    }
    zip.close();
    return zip.getZipError() == 0 ? Written::Done : Written::NotWritten;
}
