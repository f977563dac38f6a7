// Code the closed screens ran leaves the process once the first page is
// still: pages unchanged from the libraries' files go, what was present when
// the first page settled stays, and a page ever written (as a debugger's
// breakpoint writes) is never dropped.
#include "platform/idle_code.h"
#include "platform/late_library.h"
#include "platform/zip_archive.h"
#include "test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_LINUX)
#include "loaded_libraries.h"

#include <sys/mman.h>

#include <cstring>
#endif

class TestIdleCode : public QObject
{
    Q_OBJECT

private slots:
    // Nothing kept yet in this process: every unchanged page may go.
    void writtenPagesStayTheFilesGo()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("reads the process's page map");
#else
        QVERIFY(LateLibrary::load(ZipArchive::kLibrary));
        const std::optional<LoadedLibrary> zip = loadedLibrary(QStringLiteral("tessarivolund-zip"));
        QVERIFY(zip);
        const quintptr page = pageSize();
        // The header page of the zip library, written as a debugger writes a
        // breakpoint: a private copy, where e_ident's padding (read by nobody) differs from the file.
        auto *zipHeader = reinterpret_cast<unsigned char *>(zip->base);
        QCOMPARE(std::memcmp(zipHeader, ELFMAG, SELFMAG), 0);
        QCOMPARE(mprotect(zipHeader, page, PROT_READ | PROT_WRITE), 0);
        zipHeader[12] = 0x5a;
        QCOMPARE(mprotect(zipHeader, page, PROT_READ), 0);
        const auto restore = qScopeGuard([&] {
            mprotect(zipHeader, page, PROT_READ | PROT_WRITE);
            zipHeader[12] = 0;
            mprotect(zipHeader, page, PROT_READ);
        });
        // Its code, run by nobody here (Qt's own pages come back as soon as the test calls into Qt).
        const std::optional<LoadedSection> zipCode = sectionOf(*zip, ".text");
        QVERIFY(zipCode);
        const quintptr codePage = zipCode->from / page * page;
        const QByteArray codeBefore(reinterpret_cast<const char *>(codePage), 64);
        QVERIFY(pagePresent(codePage));

        const qsizetype dropped = IdleCode::letGo();
        // Qt's libraries alone are hundreds of pages present by now.
        QVERIFY2(dropped > qsizetype(100 * page), qPrintable(QString::number(dropped)));
        QVERIFY(!pagePresent(codePage));
        QVERIFY(pagePresent(zip->base));
        QCOMPARE(zipHeader[12], 0x5a);
        // Read back from the file as it was.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(codePage), 64), codeBefore);
#endif
    }

    void pagesPresentWhenKeptStayButTheClientsOwn()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("reads the process's page map");
#else
        const std::optional<LoadedLibrary> core = loadedLibrary(QStringLiteral("libQt6Core.so"));
        const std::optional<LoadedLibrary> widgets = loadedLibrary(QStringLiteral("libQt6Widgets.so"));
        QVERIFY(core && widgets);
        const std::optional<LoadedSection> coreCode = sectionOf(*core, ".text");
        const std::optional<LoadedSection> widgetsCode = sectionOf(*widgets, ".text");
        QVERIFY(coreCode && widgetsCode);
        const quintptr page = pageSize();
        const auto pagesOf = [page](const LoadedSection &section, bool present) {
            QList<quintptr> found;
            for (quintptr at = (section.from + page - 1) / page * page; at + page <= section.from + section.size; at += page)
                if (pagePresent(at) == present)
                    found << at;
            return found;
        };
        const QList<quintptr> coreBefore = pagesOf(*coreCode, true);
        QVERIFY(!coreBefore.isEmpty());
        // The client's own libraries keep nothing: the zip library's code, read now, goes all the same.
        QVERIFY(LateLibrary::load(ZipArchive::kLibrary));
        const std::optional<LoadedLibrary> zip = loadedLibrary(QStringLiteral("tessarivolund-zip"));
        QVERIFY(zip);
        const std::optional<LoadedSection> zipCode = sectionOf(*zip, ".text");
        QVERIFY(zipCode);
        const quintptr zipPage = zipCode->from / page * page;
        readByte(zipPage);
        QVERIFY(pagePresent(zipPage));
        IdleCode::keepPresent(LateLibrary::folder());

        // Code run after: one read in every 64 KiB of Qt Widgets' code not in memory yet.
        QList<quintptr> touched;
        for (const quintptr at : pagesOf(*widgetsCode, false))
            if (touched.isEmpty() || at >= touched.last() + 16 * page) {
                readByte(at);
                touched << at;
            }
        QVERIFY(touched.size() > 10);
        QVERIFY(pagePresent(touched.first()) && pagePresent(touched.last()));

        QVERIFY(IdleCode::letGo() >= qsizetype(touched.size() * page));
        for (const quintptr at : touched)
            QVERIFY2(!pagePresent(at), qPrintable(QString::number(at - widgets->base, 16)));
        for (const quintptr at : coreBefore)
            QVERIFY2(pagePresent(at), qPrintable(QString::number(at - core->base, 16)));
        QVERIFY(!pagePresent(zipPage));
#endif
    }

    // The client's constants, let go, come back a page at a time: a read
    // brings that page, not the 64 KiB around it the system would map.
    void clientsConstantsComeBackPageByPage()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("reads the process's page map");
#else
        const std::optional<LoadedLibrary> ui = loadedLibrary(QStringLiteral("libtessarivolund-ui.so"));
        QVERIFY(ui);
        const std::optional<LoadedSection> constants = sectionOf(*ui, ".rodata");
        QVERIFY(constants);
        const quintptr page = pageSize();
        const quintptr first = (constants->from + page - 1) / page * page;
        const int pages = int((constants->from + constants->size - first) / page);
        QVERIFY2(pages >= 40, qPrintable(QString::number(pages)));
        const auto presentOf = [page](const LoadedSection &section) {
            int whole = 0;
            return presentPages(section, &whole);
        };
        // Every page read once, so the system holds them all and would map
        // any of them around a read.
        for (int i = 0; i < pages; ++i)
            readByte(first + quintptr(i) * page);
        QCOMPARE(presentOf(*constants), pages);

        IdleCode::keepPresent(LateLibrary::folder());
        IdleCode::letGo();
        QCOMPARE(presentOf(*constants), 0);

        // Pages in the middle, one after the other, and the last.
        for (const int i : {20, 21, 33, pages - 1}) {
            readByte(first + quintptr(i) * page);
            QVERIFY2(pagePresent(first + quintptr(i) * page), qPrintable(QString::number(i)));
        }
        QCOMPARE(presentOf(*constants), 4);
        // Let go again, and read again: still page by page.
        IdleCode::letGo();
        QCOMPARE(presentOf(*constants), 0);
        readByte(first + 8 * page);
        QCOMPARE(presentOf(*constants), 1);
#endif
    }

    // A file mapped read-only, as the fonts are: its pages go like code, but
    // those present at either of two notings, which add up.
    void mappedFilesPagesGoButThoseKeptAtEitherNoting()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("reads the process's page map");
#else
        const quintptr page = pageSize();
        constexpr int kPages = 256; // the kernel maps up to 16 pages around a read: reads 64 apart
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("face.ttf")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray content(qsizetype(kPages * page), '\0');
        for (int i = 0; i < kPages; ++i)
            content[qsizetype(i * page)] = char(i + 1);
        QCOMPARE(file.write(content), content.size());
        QVERIFY(file.flush());
        uchar *mapped = file.map(0, content.size(), QFileDevice::MapPrivateOption);
        QVERIFY(mapped);
        const auto at = [&](int i) { return reinterpret_cast<quintptr>(mapped) + quintptr(i) * page; };
        // Read-only, as the font engine maps it.
        QCOMPARE(mprotect(mapped, size_t(content.size()), PROT_READ), 0);

        QCOMPARE(readByte(at(0)), uchar(1));
        IdleCode::keepPresent();
        QCOMPARE(readByte(at(64)), uchar(65));
        // The first noting's pages taken by the system meanwhile, as under memory pressure.
        QCOMPARE(madvise(mapped, 32 * page, MADV_DONTNEED), 0);
        QVERIFY(!pagePresent(at(0)));
        IdleCode::keepPresent();
        QCOMPARE(readByte(at(0)), uchar(1));
        QCOMPARE(readByte(at(128)), uchar(129));
        QCOMPARE(readByte(at(192)), uchar(193));
        QVERIFY(pagePresent(at(128)) && pagePresent(at(192)));

        IdleCode::letGo();
        QVERIFY(pagePresent(at(0)));
        QVERIFY(pagePresent(at(64)));
        QVERIFY(!pagePresent(at(128)));
        QVERIFY(!pagePresent(at(192)));
        // Read back from the file as it was.
        QCOMPARE(readByte(at(128)), uchar(129));
        QVERIFY(file.unmap(mapped));
#endif
    }
};

TESSA_TEST_MAIN(TestIdleCode)
#include "test_idle_code.moc"
