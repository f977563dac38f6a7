// The features' registration functions run once, at load, and sit with the
// libraries' other run-once code, not spread through each feature's code: the
// kernel maps the pages around every page run, so registrations spread there
// made a part of every feature resident before any of its screens opened.
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/screen_catalogue.h"
#include "ui/theme_looks.h"
#include "test_main.h"

#include <QFile>
#include <QTest>

#include <dlfcn.h>
#include <elf.h>

#include <cstring>

namespace {

struct Section
{
    QByteArray name;
    quint64 start = 0;
    quint64 end = 0;
};

// The sections of a loaded library's file, at the addresses it is linked for.
QList<Section> sectionsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray elf = file.readAll();
    if (elf.size() < qsizetype(sizeof(Elf64_Ehdr)) || std::memcmp(elf.constData(), ELFMAG, SELFMAG) != 0)
        return {};
    Elf64_Ehdr header;
    std::memcpy(&header, elf.constData(), sizeof header);
    const auto at = [&](int i) {
        Elf64_Shdr s;
        std::memcpy(&s, elf.constData() + header.e_shoff + quint64(i) * header.e_shentsize, sizeof s);
        return s;
    };
    if (header.e_shoff + quint64(header.e_shnum) * header.e_shentsize > quint64(elf.size()) || header.e_shstrndx >= header.e_shnum)
        return {};
    const Elf64_Shdr names = at(header.e_shstrndx);
    QList<Section> sections;
    for (int i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr s = at(i);
        if (s.sh_addr == 0 || names.sh_offset + s.sh_name >= quint64(elf.size()))
            continue;
        sections.append({QByteArray(elf.constData() + names.sh_offset + s.sh_name), s.sh_addr, s.sh_addr + s.sh_size});
    }
    return sections;
}

// The section a function's code is in ("" where it cannot be told).
QByteArray sectionOf(void (*function)())
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(function), &info) || !info.dli_fname)
        return {};
    const quint64 linked = quint64(reinterpret_cast<quintptr>(function)) - quint64(reinterpret_cast<quintptr>(info.dli_fbase));
    for (const Section &s : sectionsOf(QString::fromLocal8Bit(info.dli_fname)))
        if (linked >= s.start && linked < s.end)
            return s.name;
    return {};
}

} // namespace

class TestRunOnceCode : public QObject
{
    Q_OBJECT
private slots:
    void registrationsSitWithTheRunOnceCode_data()
    {
        QTest::addColumn<int>("table");
        QTest::newRow("screens") << 0;
        QTest::newRow("looks") << 1;
        QTest::newRow("bin tabs") << 2;
    }
    void registrationsSitWithTheRunOnceCode()
    {
#ifndef __OPTIMIZE__
        QSKIP("Code is laid out by use in optimised builds only");
#endif
        QFETCH(int, table);
        const QList<void (*)()> functions = table == 1   ? ThemeLooks::registrationFunctions()
                                            : table == 2 ? DeletedBins::registrationFunctions()
                                                         : ScreenCatalogue::registrationFunctions();
        QVERIFY(!functions.isEmpty());
        for (void (*function)() : functions) {
            const QByteArray section = sectionOf(function);
            QVERIFY2(section == ".text.unlikely" || section == ".text.startup",
                     qPrintable(QStringLiteral("a registration function in \"%1\"").arg(QString::fromLatin1(section))));
        }
    }
};

TESSA_TEST_MAIN(TestRunOnceCode)
#include "test_run_once_code.moc"
