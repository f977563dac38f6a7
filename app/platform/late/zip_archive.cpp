// Zip archives with QuaZip, loaded the first time a workbook is read or written.
#include "zip_archive.h"

#include <quazip.h>
#include <quazipfile.h>

#include <type_traits>

namespace {

class QuaZipEntry final : public ZipArchive::Entry
{
public:
    explicit QuaZipEntry(QuaZip *zip) : m_file(zip) {}
    ~QuaZipEntry() override { m_file.close(); }
    bool open() { return m_file.open(QIODevice::ReadOnly); }
    qint64 recordedSize() const override { return m_file.usize(); }
    qint64 read(char *data, qint64 max) override { return m_file.read(data, max); }
    bool atEnd() const override { return m_file.atEnd(); }
    bool inflatedCleanly() const override { return m_file.getZipError() == UNZ_OK; }

private:
    QuaZipFile m_file;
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
