/*
 * Appends each key's bytes to one device, a temporary file or a memory buffer, and finds them
 * again through a hash of offsets and sizes. The device is made by the first insert that needs it.
 * Removing a key only drops its span and lowers the live count; the bytes stay as a gap, so the
 * end offset grows until compaction copies the live spans to a fresh device. Recency is a counter,
 * not a clock: insert and read both advance it, and the lowest value leaves first.
 */
#include "kept_files.h"

#include <QBuffer>
#include <QTemporaryFile>

#include <algorithm>
#include <vector>

KeptFiles::KeptFiles(qsizetype maxBytes, QString folder)
    : m_max(maxBytes)
    , m_folder(std::move(folder))
{
}

KeptFiles::~KeptFiles() = default;

namespace {
// Read and written whole, at their places: no buffer of Qt's beside them.
class UnbufferedFile : public QTemporaryFile
{
public:
    using QTemporaryFile::QTemporaryFile;
    bool openUnbuffered() { return QTemporaryFile::open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};
} // namespace

std::unique_ptr<QIODevice> KeptFiles::made() const
{
    // Opened without its name ever asked for, Qt's temporary file on Linux
    // has none (O_TMPFILE): nothing is left behind, whatever ends the process.
    if (!m_folder.isEmpty() && QDir(m_folder).exists()) {
        auto file = std::make_unique<UnbufferedFile>(QDir(m_folder).filePath(QStringLiteral("tessarivolund-kept-XXXXXX")));
        if (file->openUnbuffered())
            return file;
    }
    auto memory = std::make_unique<QBuffer>();
    memory->open(QIODevice::ReadWrite);
    return memory;
}

bool KeptFiles::write(QIODevice &to, qint64 at, const QByteArray &bytes) const
{
    return to.seek(at) && to.write(bytes) == bytes.size();
}

bool KeptFiles::insert(const QString &key, const QByteArray &bytes)
{
    // The old bytes under this key go first, even when the new ones then turn out too large to
    // keep.
    remove(key);
    if (bytes.size() > m_max)
        return false;
    leaveLeastRead(bytes.size());
    // Checked only after the removals above, which can drop the device through clear().
    if (!m_device) {
        m_device = made();
        m_onDisk = !qobject_cast<QBuffer *>(m_device.get());
    }
    if (!write(*m_device, m_end, bytes))
        return false;
    // m_end moves only after a full write, so whatever a failed one left counts for nothing.
    m_spans.insert(key, Span{m_end, bytes.size(), ++m_reads});
    m_end += bytes.size();
    m_live += bytes.size();
    return true;
}

std::optional<QByteArray> KeptFiles::read(const QString &key)
{
    const auto it = m_spans.find(key);
    if (it == m_spans.end() || !m_device || !m_device->seek(it->at))
        return std::nullopt;
    QByteArray bytes = m_device->read(it->size);
    if (bytes.size() != it->size)
        return std::nullopt;
    it->readAt = ++m_reads;
    return bytes;
}

void KeptFiles::remove(const QString &key)
{
    const auto it = m_spans.constFind(key);
    if (it == m_spans.constEnd())
        return;
    m_live -= it->size;
    m_spans.erase(it);
    compactWhenMostlyGone();
}

void KeptFiles::clear()
{
    m_spans.clear();
    m_live = 0;
    m_end = 0;
    m_device.reset();
}

void KeptFiles::leaveLeastRead(qsizetype room)
{
    while (!m_spans.isEmpty() && m_live + room > m_max) {
        const auto least = std::min_element(m_spans.cbegin(), m_spans.cend(),
                                            [](const Span &a, const Span &b) { return a.readAt < b.readAt; });
        remove(least.key());
    }
}

// What was let go of stays in the file until it outweighs what is kept; then
// the kept bytes are written afresh, side by side, and the old file goes.
void KeptFiles::compactWhenMostlyGone()
{
    // With 100 KiB live and the end at 210 KiB, 110 KiB are gaps and the copy runs; with 10 KiB
    // live of 70, the 60 KiB of gaps stay under the 64 KiB floor.
    if (!m_device || m_end - m_live <= std::max<qint64>(m_live, 64 * 1024))
        return;
    if (m_spans.isEmpty()) {
        clear();
        return;
    }
    std::unique_ptr<QIODevice> fresh = made();
    std::vector<std::pair<qint64, QString>> order;
    for (auto it = m_spans.cbegin(); it != m_spans.cend(); ++it)
        order.emplace_back(it->at, it.key());
    std::sort(order.begin(), order.end());
    QHash<QString, Span> moved;
    qint64 end = 0;
    for (const auto &[at, key] : order) {
        const Span span = m_spans.value(key);
        if (!m_device->seek(at))
            return;
        const QByteArray bytes = m_device->read(span.size);
        if (bytes.size() != span.size || !write(*fresh, end, bytes))
            return;
        moved.insert(key, Span{end, span.size, span.readAt});
        end += span.size;
    }
    // Members change only once every span is copied: an early return above leaves the old device
    // and its offsets valid.
    m_device = std::move(fresh);
    m_onDisk = !qobject_cast<QBuffer *>(m_device.get());
    m_spans = std::move(moved);
    m_end = end;
}
