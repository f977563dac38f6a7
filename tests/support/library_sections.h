#pragma once
// The sections of a library's file, read from its section headers, at the
// addresses it is linked for. None where the file is not a 64-bit ELF file
// or its headers lie outside it.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <elf.h>

#include <cstring>

struct LibrarySection
{
    QByteArray name;
    quint64 start = 0;
    quint64 end = 0;
};

inline QList<LibrarySection> librarySections(const QString &path)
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
    QList<LibrarySection> sections;
    for (int i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr s = at(i);
        if (s.sh_addr == 0 || names.sh_offset + s.sh_name >= quint64(elf.size()))
            continue;
        sections.append({QByteArray(elf.constData() + names.sh_offset + s.sh_name), s.sh_addr, s.sh_addr + s.sh_size});
    }
    return sections;
}
